#include "app/MosaikonMain.h"

#include "common/PathRoutines.h"

#include <QComboBox>

void TfmMain::btnDirUpClick() {
    const QString saved = GlyphDir;
    GlyphDir = parentFolderOf(GlyphDir);
    if (ScanFolder() || ChooseFolder()) {
        BuildBoard();
        edtDir->setEditText(GlyphDir);
        rememberFolder(GlyphDir);
    } else {
        // The field keeps whatever the chooser put there.
        GlyphDir = saved;
    }
}

void TfmMain::edtDirCloseUp() {
    if (edtDir->count() == 0)
        return;
    const QString shown = edtDir->currentText();
    const int index = edtDir->currentIndex();
    GlyphDir = index >= 0 ? edtDir->itemText(index) : QString();
    if (ScanFolder() || ChooseFolder())
        BuildBoard();
    else
        edtDir->setEditText(shown);
}
