#include "app/MosaikonMain.h"

#include "app/StartPath.h"
#include "widgets/Guarded.h"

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
