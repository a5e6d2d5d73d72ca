#include "app/MosaikonMain.h"

#include "app/StartPath.h"
#include "controls/GraphicSpeedButton.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <utility>

void TfmMain::startOn(const QString &dir, const QString &file) {
    adoptFolder(dir);
    startFile = file;
}

void TfmMain::awaitStart(const QString &path) {
    awaitedStart = path;
    edtDir->setEditText(path);
}

void TfmMain::takeStart(const StartPath &named) {
    guarded([&] {
        // Another folder taken (a scan, the chooser), or a folder typed, since the window
        // showed the path: the answer comes too late to be of use.
        const QString awaited = std::exchange(awaitedStart, QString());
        if (awaited.isEmpty() || edtDir->currentText() != awaited)
            return;
        if (named.taken()) {
            startOn(named.folder, named.file);
        } else {
            edtDir->setEditText(GlyphDir);
            TApplication::report(named.refusal);
        }
        if (shownOnce)
            startBoard();
    });
}

void TfmMain::revealFile(const QString &name) {
    const qsizetype n = name.isEmpty() ? -1 : FileList.indexOf(name);
    if (n < 0 || ColCount <= 0)
        return;
    const GraphicSpeedButton *button = ButtonGrid[n % ColCount][n / ColCount];
    if (!button)
        return;
    // The whole button, with the board's margin of 5 pixels around it.
    const QRect cell = button->geometry();
    sbxGlyphs->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 5,
                             cell.height() / 2 + 5);
}
