#include "app/MosaikonMain.h"

#include "common/PathRoutines.h"
#include "controls/HListBox.h"
#include "dialogs/ShellDirDlg.h"

void TfmMain::ChooseFolder(ScanDone done) {
    awaitedStart.clear();
    if (!ShellDirDialog || !ShellDirDialog->Execute(tr("Select Directory"), false, GlyphDir)) {
        done(false);
        return;
    }
    takeChosenFolder(GlyphDir, std::move(done));
}

void TfmMain::takeChosenFolder(const QString &dir, ScanDone done) {
    adoptFolder(dir);
    ScanFolder(GlyphDir, std::move(done));
}

void TfmMain::adoptFolder(const QString &dir) {
    GlyphDir = dir;
    if (!GlyphDir.endsWith(DirDelimiter))
        GlyphDir += DirDelimiter;
    edtDir->setEditText(GlyphDir);
    rememberFolder(GlyphDir);
}

void TfmMain::scanOrChoose(const QString &dir, ScanDone done) {
    ScanFolder(dir, [this, dir, done](bool found) {
        GlyphDir = dir;
        if (found)
            done(true);
        else
            ChooseFolder(done);
    });
}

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

void TfmMain::btnDirClick() {
    ChooseFolder([this](bool found) {
        if (found)
            BuildBoard();
    });
}

void TfmMain::rememberFolder(const QString &dir) {
    edtDir->AddEntry(dir);
}

void TfmMain::folderDropped(const QString &folder) {
    takeChosenFolder(folder, [this](bool found) {
        if (found)
            BuildBoard();
    });
}

void TfmMain::followedFolderChanged() {
    ScanFolder(GlyphDir, [this](bool found) {
        if (found)
            BuildBoard(BoardBuild::Errors::Quiet);
    });
}
