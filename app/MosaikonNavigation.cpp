/*
 * Makes a folder the current glyph folder, shown and remembered in the folder field, then scans
 * it. The board is rebuilt only when a folder was chosen and its scan returned true.
 */
#include "app/MosaikonMain.h"

#include "common/PathRoutines.h"
#include "controls/HListBox.h"
#include "dialogs/ShellDirDlg.h"

bool TfmMain::ChooseFolder() {
    if (!ShellDirDialog || !ShellDirDialog->Execute(tr("Select Directory"), false, GlyphDir))
        return false;
    return takeChosenFolder(GlyphDir);
}

bool TfmMain::takeChosenFolder(const QString &dir) {
    adoptFolder(dir);
    return ScanFolder();
}

void TfmMain::adoptFolder(const QString &dir) {
    GlyphDir = dir;
    // "/a" becomes "/a/" and "/a/" stays, so names can be appended directly.
    if (!GlyphDir.endsWith(DirDelimiter))
        GlyphDir += DirDelimiter;
    edtDir->setEditText(GlyphDir);
    rememberFolder(GlyphDir);
}

void TfmMain::btnDirClick() {
    if (ChooseFolder())
        BuildBoard();
}

void TfmMain::rememberFolder(const QString &dir) {
    edtDir->AddEntry(dir);
}
