#include "app/MosaikonMain.h"

#include <QComboBox>

void TfmMain::rememberFolder(const QString &dir) {
    edtDir->AddEntry(dir);
}
