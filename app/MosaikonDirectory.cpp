#include "app/MosaikonMain.h"

#include "common/PathRoutines.h"
#include "controls/HListBox.h"
#include "dialogs/ShellDirDlg.h"

void TfmMain::ChooseFolder(ScanDone done) {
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

void TfmMain::btnDirClick() {
    ChooseFolder([this](bool found) {
        if (found)
            BuildBoard();
    });
}

void TfmMain::rememberFolder(const QString &dir) {
    edtDir->AddEntry(dir);
}
