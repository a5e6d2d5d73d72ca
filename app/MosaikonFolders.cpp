#include "app/MosaikonMain.h"

#include "common/PathRoutines.h"

#include <QComboBox>

void TfmMain::btnDirUpClick() {
    const QString saved = GlyphDir;
    // The parent is only tried: until it (or a folder chosen from it) turns out to hold
    // bitmaps, the board on show and its clicks go on naming the folder they came from.
    scanOrChoose(parentFolderOf(GlyphDir), [this, saved](bool found) {
        if (found) {
            BuildBoard();
            edtDir->setEditText(GlyphDir);
            rememberFolder(GlyphDir);
        } else {
            // The field keeps whatever the chooser put there.
            GlyphDir = saved;
        }
    });
}

void TfmMain::edtDirCloseUp() {
    if (edtDir->count() == 0)
        return;
    const QString shown = edtDir->currentText();
    const int index = edtDir->currentIndex();
    GlyphDir = index >= 0 ? edtDir->itemText(index) : QString();
    scanOrChoose(GlyphDir, [this, shown](bool found) {
        if (found)
            BuildBoard();
        else
            edtDir->setEditText(shown);
    });
}
