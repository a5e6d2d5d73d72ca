#include "app/FolderFollow.h"

#include "app/BoardController.h"
#include "app/DragAndDrop.h"
#include "controls/HListBox.h"
#include "glyphs/GlyphScan.h"
#include "shell/QuietFolderWatcher.h"
#include "widgets/Guarded.h"

#include <QApplication>

FolderFollow::FolderFollow(const QString &glyphDir, THistoryCombo *field,
                           const BoardController *board, const DragAndDrop *drags, QObject *parent)
    : QObject(parent)
    , glyphDir(glyphDir)
    , board(board)
    , drags(drags)
    , follower(new QuietFolderWatcher(FollowQuiet, FollowLongest, this)) {
    // The glyph folder changes along with the folder field's text, also where no board is
    // built.
    connect(field, &QComboBox::editTextChanged, this,
            guardedSlot(this, &FolderFollow::followFolder));
    connect(board, &BoardController::boardShown, this,
            guardedSlot(this, &FolderFollow::followFolder));
    connect(follower, &QuietFolderWatcher::due, this, guardedSlot(this, &FolderFollow::refresh));
    connect(follower, &QuietFolderWatcher::watching, this,
            guardedSlot(this, &FolderFollow::followingFolder));
}

void FolderFollow::setFollowing(bool on) {
    follow = on;
    followFolder();
}

QString FolderFollow::followedFolder() const {
    return follower->folder();
}

void FolderFollow::followFolder() {
    follower->watch(follow ? scannedFolderOf(glyphDir) : QString());
}

void FolderFollow::refresh() {
    if (!follow)
        return;
    // Not under an open box, menu or drag: the board is not rebuilt under the user's hands,
    // and a handler that is changing the folder (the chooser is open, or the folder it took
    // is being listed) finishes first. A build under way is let finish too: under steady
    // saving each build would end the one before, and on slow storage none would be complete.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        drags->isDragging() || board->isScanning() || board->isBuilding()) {
        follower->postpone();
        return;
    }
    // As "Refresh view": a folder that has lost all its bitmaps keeps the old board. A file
    // that fails to load shows its blank button without the box; it comes again with the
    // next build the user asks for.
    Q_EMIT changed();
}
