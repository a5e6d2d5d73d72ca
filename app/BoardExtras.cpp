#include "app/BoardExtras.h"

#include "app/FolderDrop.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "dialogs/GlyphCheckWindow.h"
#include "dialogs/GlyphLoupe.h"
#include "glyphs/GlyphScan.h"
#include "settings/IniFile.h"
#include "shell/FileMimeData.h"
#include "shell/QuietFolderWatcher.h"
#include "widgets/BitBtn.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QScopedValueRollback>

#include <utility>

namespace {

const QString Board = QStringLiteral("Board");
const QString Background = QStringLiteral("Background");
const QString Follow = QStringLiteral("Follow");
const QString Editor = QStringLiteral("Editor");

} // namespace

BoardExtras::BoardExtras(TfmMain *fm)
    : QObject(fm)
    , fm(fm)
    , view(fm->scrollBox()->viewport())
    , backdrop(new BoardBackground(fm->scrollBox()))
    , follower(new QuietFolderWatcher(FollowQuiet, FollowLongest, this)) {
    new FolderDrop(fm);
    // Right clicks on the board reach its view, from a button or from around them.
    view->installEventFilter(this);
    // GlyphDir changes along with the folder field's text, also where no board is built.
    connect(fm->folderField(), &QComboBox::editTextChanged, this,
            guardedSlot(this, &BoardExtras::followFolder));
    connect(follower, &QuietFolderWatcher::due, this,
            guardedSlot(this, &BoardExtras::refreshFollowed));
    connect(follower, &QuietFolderWatcher::watching, this, &BoardExtras::followingFolder);
    connect(fm->updateButton(), &QAbstractButton::clicked, this,
            [this] { guarded([this] { checkDue = true; }); });
    createShortcuts();
}

void BoardExtras::readSettings(const TIniFile &ini) {
    setBackground(BoardBackground::fromName(ini.readString(Board, Background, QString())));
    setFollowing(ini.readBool(Board, Follow, false));
    editor = ini.readString(Board, Editor, QString());
}

void BoardExtras::writeSettings(TIniFile &ini) const {
    // A setting at its default is not added to a file that has never held it.
    const auto held = [&ini](const QString &key) {
        return !ini.readString(Board, key, QString()).isEmpty();
    };
    if (background() != BoardBackground::Kind::Window || held(Background))
        ini.writeString(Board, Background, BoardBackground::nameOf(background()));
    if (follow || held(Follow))
        ini.writeBool(Board, Follow, follow);
    if (!editor.isEmpty() || held(Editor))
        ini.writeString(Board, Editor, editor);
}

void BoardExtras::setFollowing(bool on) {
    follow = on;
    followFolder();
}

QString BoardExtras::followedFolder() const {
    return follower->folder();
}

void BoardExtras::followFolder() {
    follower->watch(follow ? fm->scannedFolder() : QString());
}

void BoardExtras::boardShown(const BoardFiles &before) {
    // A board of other files (another folder, say) is checked anew too.
    const BoardFiles &shown = fm->shownFiles();
    const bool otherFiles = before.folder != shown.folder || before.names != shown.names;
    followFolder();
    if (glyphLoupe && glyphLoupe->isVisible())
        glyphLoupe->reload();
    if ((std::exchange(checkDue, false) || otherFiles) && glyphCheck && glyphCheck->isVisible())
        checkBoard();
}

void BoardExtras::refreshFollowed() {
    if (!follow)
        return;
    // Not under an open box, menu or drag: the board is not rebuilt under the user's hands,
    // and a handler that is changing the folder (the chooser is open, or the folder it took
    // is being listed) finishes first. A build under way is let finish too: under steady
    // saving each build would end the one before, and on slow storage none would be complete.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || dragging ||
        fm->isScanning() || fm->isBuilding()) {
        follower->postpone();
        return;
    }
    // As "Refresh view": a folder that has lost all its bitmaps keeps the old board. A file
    // that fails to load (one being written, say) shows its blank button without the box,
    // which would take the focus from the program the user works in; it comes again with
    // the next build the user asks for.
    checkDue = true;
    fm->ScanFolder(fm->glyphDir(), [fm = fm](bool found) {
        if (found)
            fm->BuildBoard(BoardBuild::Errors::Quiet);
    });
}

BoardExtras::GlyphFile BoardExtras::fileOf(const GraphicSpeedButton *button) const {
    // A button's cell is the index of its file in the list its board was built from.
    const ButtonBoard *board = button->host();
    const qsizetype n = board ? board->indexOf(button) : -1;
    const BoardFiles &files = fm->filesOf(board);
    if (n < 0 || n >= files.names.size())
        return {};
    return {files.folder + files.names[n],
            QFile::encodeName(files.folder) +
                fileSystemName(files.names[n], files.rawNames.value(n)),
            board->isLoaded(n)};
}

void BoardExtras::dragGlyph(GraphicSpeedButton *button) {
    const GlyphFile file = fileOf(button);
    // A file that failed to load offers its folder only, as its menu does.
    if (!file.loaded)
        return;
    // Owned here rather than by the button: a board rebuilt meanwhile cannot take it along.
    auto *drag = new QDrag(this);
    drag->setMimeData(draggedFileData(file.path, file.raw).release());
    drag->setPixmap(button->host()->picture(button));
    drag->setHotSpot(QPoint(button->geometry().width() / 2, button->geometry().height() / 2));
    const QScopedValueRollback busy(dragging, true);
    // Copied or linked, never moved: the glyph stays where it is.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

bool BoardExtras::eventFilter(QObject *watched, QEvent *event) {
    // Compared, not asked: the filter also sees the events of a window being destroyed.
    if (event->type() != QEvent::ContextMenu || watched != view)
        return QObject::eventFilter(watched, event);
    // Disabled buttons pass it on too, so the menu opens in either mode.
    const auto *request = static_cast<QContextMenuEvent *>(event);
    QWidget *contents = fm->scrollBox()->contents();
    const QPoint pos = contents->mapFrom(view, request->pos());
    auto *board = qobject_cast<ButtonBoard *>(contents->childAt(pos));
    GraphicSpeedButton *button = board ? board->buttonAt(board->mapFrom(contents, pos)) : nullptr;
    const QPoint at = request->globalPos();
    event->accept();
    guarded([&] {
        if (button)
            glyphMenu(button, at);
        else
            boardMenu(at);
    });
    return true;
}
