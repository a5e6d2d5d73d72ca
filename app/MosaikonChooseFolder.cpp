#include "app/MosaikonMain.h"

#include <QComboBox>

// Until the folder chooser is wired in, no folder can be chosen.
bool TfmMain::ChooseFolder() {
    return false;
}

void TfmMain::rememberFolder(const QString &dir) {
    edtDir->AddEntry(dir);
}
