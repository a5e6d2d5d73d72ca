/*
 * Turns context menu events on the board's viewport into one of two menus and carries out what is
 * chosen there. The event filter maps the click to a button, or to none, and calls glyphMenu or
 * boardMenu; both wait in the menu's exec and act after it has returned. The board menu's commands
 * are bound to window keys as well, and both ways call the same objects in Commands. The glyph
 * menu's two editor items share editorId: one starts that application, the other replaces it.
 */
#include "app/BoardMenus.h"

#include "app/BoardBackground.h"
#include "app/BoardCheck.h"
#include "app/BoardController.h"
#include "app/BoardLoupe.h"
#include "app/BoardSheet.h"
#include "app/CommandKeys.h"
#include "app/FolderFollow.h"
#include "app/OpenWithMenu.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "shell/FileMimeData.h"
#include "shell/OpenWithApplication.h"
#include "shell/ShowInFileManager.h"
#include "shell/TextClipboard.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"
#include "widgets/WindowShortcut.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Kind = BoardBackground::Kind;

// The board's backgrounds in menu order, each with its key in CommandKeys::Backgrounds.
constexpr std::pair<Kind, const char *> Kinds[] = {
    {Kind::Window, QT_TRANSLATE_NOOP("BoardMenus", "&Window colour")},
    {Kind::Light, QT_TRANSLATE_NOOP("BoardMenus", "&Light")},
    {Kind::Dark, QT_TRANSLATE_NOOP("BoardMenus", "&Dark")},
    {Kind::Checkerboard, QT_TRANSLATE_NOOP("BoardMenus", "&Checkerboard")}};

// Shows an item's key beside it: the window's own key for the same command.
void showKey(QAction *item, QKeyCombination key) {
    item->setShortcut(key);
    // Some platforms leave shortcuts out of context menus unless an item asks for them.
    item->setShortcutVisibleInContextMenu(true);
}

} // namespace

BoardMenus::BoardMenus(QWidget *window, TScrollBox *board, const BoardController *controller,
                       Commands commands)
    : QObject(window)
    , window(window)
    , board(board)
    , view(board->viewport())
    , controller(controller)
    , commands(commands) {
    // Right clicks on the board reach its view, from a button or from around them.
    view->installEventFilter(this);
    createShortcuts();
}

void BoardMenus::createShortcuts() {
    const auto key = [this](QKeyCombination keys, auto command) {
        addWindowShortcut(window, keys, this, std::move(command));
    };
    // Kinds and CommandKeys::Backgrounds are paired by index: entry 1 is Light and Alt+2. A
    // background added to one needs its key at the same place in the other.
    for (size_t i = 0; i < std::size(Kinds); ++i)
        key(CommandKeys::Backgrounds[i],
            [this, kind = Kinds[i].first] { commands.background->setKind(kind); });
    // following() is asked at each press, so the key also toggles a state set by the menu or the
    // settings.
    key(CommandKeys::FollowChanges,
        [this] { commands.follow->setFollowing(!commands.follow->following()); });
    key(CommandKeys::CheckGlyphs, [this] { commands.check->showCheck(); });
    key(CommandKeys::ExportSheet, [this] { commands.sheet->exportSheet(); });
}

bool BoardMenus::eventFilter(QObject *watched, QEvent *event) {
    // Compared, not asked: the filter also sees the events of a window being destroyed.
    if (event->type() != QEvent::ContextMenu || watched != view)
        return QObject::eventFilter(watched, event);
    // Disabled buttons pass it on too, so the menu opens in either mode.
    const auto *request = static_cast<QContextMenuEvent *>(event);
    // The request counts from the view's corner, the buttons from that of the contents, which move
    // as the board scrolls: scrolled down by 200 pixels, a click at y 30 of the view is y 230 of
    // the contents.
    QWidget *contents = board->contents();
    const QPoint pos = contents->mapFrom(view, request->pos());
    // childAt gives null where no child lies, and the cast gives null for null or another kind of
    // widget, so both end as a click beside the buttons.
    auto *buttons = qobject_cast<ButtonBoard *>(contents->childAt(pos));
    GraphicSpeedButton *button =
        buttons ? buttons->buttonAt(buttons->mapFrom(contents, pos)) : nullptr;
    const QPoint at = request->globalPos();
    event->accept();
    guarded([&] {
        if (button)
            glyphMenu(button, at);
        else
            boardMenu(at);
    });
    // The event ends here even if glyphMenu opened nothing, as for a button without a file.
    return true;
}

void BoardMenus::glyphMenu(GraphicSpeedButton *button, QPoint at) {
    // All the menu acts on is taken now: the board may be built anew while it is open.
    const BoardController::ButtonFile glyph = controller->fileOf(button);
    if (glyph.file.path.isEmpty())
        return;
    const QString &file = glyph.file.path;
    const QByteArray &rawFile = glyph.file.rawPath;
    // A file that failed to load offers its folder only.
    const bool loaded = glyph.loaded;
    const QString clicked = controller->clickPath(button);

    QMenu menu(window);
    // Items are kept beside their functions instead of being connected, so nothing runs before
    // exec has returned. The functions hold copies of the paths and leave button alone, which may
    // be gone by then.
    std::vector<std::pair<QAction *, std::function<void()>>> actions;
    const auto add = [&](const char *text, std::function<void()> run) {
        actions.emplace_back(menu.addAction(tr(text)), std::move(run));
    };
    if (loaded) {
        // What a click copies, but neither latching nor remembering the button.
        add(QT_TR_NOOP("Copy &path"), [clicked] { copyTextToClipboard(clicked); });
        add(QT_TR_NOOP("Copy file &name"),
            [file] { copyTextToClipboard(QFileInfo(file).fileName()); });
        add(QT_TR_NOOP("Copy as &file"), [file, rawFile] {
            // The clipboard takes ownership of the data, hence release().
            QGuiApplication::clipboard()->setMimeData(copiedFileData(file, rawFile).release(),
                                                      QClipboard::Clipboard);
        });
        menu.addSeparator();
    }
    add(QT_TR_NOOP("&Open containing folder"),
        [this, file, rawFile] { showInFileManager(file, this, rawFile); });
    // Stays null for a file that failed to load, which skips the lookup after the menu.
    OpenWithMenu *openWith = nullptr;
    if (loaded) {
        add(QT_TR_NOOP("Open in image &editor"), [this, file, rawFile] {
            openWithPreferred(editorId, QStringLiteral("image/bmp"), file, rawFile, this);
        });
        // A child of menu, so it still exists when asked for the chosen application after exec.
        openWith = new OpenWithMenu(editorId, &menu);
        menu.addMenu(openWith);
        menu.addSeparator();
        add(QT_TR_NOOP("Show in &loupe"),
            [this, shown = glyph.file] { commands.loupe->show(shown); });
    }

    // Null when the menu is dismissed, which matches no pair. A choice in the submenu is returned
    // here too, but is in none of the pairs either; applicationOf sorts it out.
    QAction *chosen = menu.exec(at);
    for (const auto &[action, run] : actions)
        if (action == chosen)
            run();
    // An application chosen in "Open with" is the one "Open in image editor" starts from
    // now on.
    if (const std::optional<DesktopEntry> app =
            openWith ? openWith->applicationOf(chosen) : std::nullopt) {
        // Set before the start, so the choice is kept even if the application does not start.
        editorId = app->id;
        openWithApplication(*app, file, rawFile, this);
    }
}

void BoardMenus::boardMenu(QPoint at) {
    QMenu menu(window);
    QMenu *backgrounds = menu.addMenu(tr("&Background"));
    // An exclusive group: one background is ticked at a time. It also tells the background items
    // from the others once one is chosen.
    auto *choice = new QActionGroup(backgrounds);
    for (size_t i = 0; i < std::size(Kinds); ++i) {
        const auto &[kind, text] = Kinds[i];
        QAction *item = backgrounds->addAction(tr(text));
        item->setCheckable(true);
        item->setChecked(kind == commands.background->kind());
        item->setData(int(kind));
        showKey(item, CommandKeys::Backgrounds[i]);
        choice->addAction(item);
    }
    QAction *followItem = menu.addAction(tr("&Follow changes"));
    followItem->setCheckable(true);
    followItem->setChecked(commands.follow->following());
    showKey(followItem, CommandKeys::FollowChanges);
    menu.addSeparator();
    QAction *checkItem = menu.addAction(tr("&Check glyphs …"));
    showKey(checkItem, CommandKeys::CheckGlyphs);
    QAction *sheetItem = menu.addAction(tr("&Export sheet …"));
    showKey(sheetItem, CommandKeys::ExportSheet);

    // The item has flipped its own tick by the time exec returns, so following is toggled from
    // following(), not from the tick. A dismissed menu gives null, which is tested before its
    // group is asked for.
    QAction *chosen = menu.exec(at);
    if (chosen == checkItem)
        commands.check->showCheck();
    else if (chosen == sheetItem)
        commands.sheet->exportSheet();
    else if (chosen == followItem)
        commands.follow->setFollowing(!commands.follow->following());
    else if (chosen && chosen->actionGroup() == choice)
        commands.background->setKind(Kind(chosen->data().toInt()));
}
