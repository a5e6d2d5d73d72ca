// Built on purpose against controls/, which must not see a dialog: the path relative to this
// file would find the header all the same, so the build has to refuse the include itself.
#include "../../dialogs/SheetFileDialog.h"
