// The context menus of the board: a glyph's own, and the board's around its buttons.
#include "app/BoardExtras.h"

#include "app/CommandKeys.h"
#include "app/MosaikonMain.h"
#include "app/OpenWithMenu.h"
#include "controls/GraphicSpeedButton.h"
#include "dialogs/GlyphLoupe.h"
#include "shell/FileMimeData.h"
#include "shell/OpenWithApplication.h"
#include "shell/ShowInFileManager.h"
#include "shell/TextClipboard.h"
#include "widgets/WindowShortcut.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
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
    {Kind::Window, QT_TRANSLATE_NOOP("BoardExtras", "&Window colour")},
    {Kind::Light, QT_TRANSLATE_NOOP("BoardExtras", "&Light")},
    {Kind::Dark, QT_TRANSLATE_NOOP("BoardExtras", "&Dark")},
    {Kind::Checkerboard, QT_TRANSLATE_NOOP("BoardExtras", "&Checkerboard")}};

// Shows an item's key beside it: the window's own key for the same command.
void showKey(QAction *item, QKeyCombination key) {
    item->setShortcut(key);
    item->setShortcutVisibleInContextMenu(true);
}

} // namespace

void BoardExtras::createShortcuts() {
    const auto key = [this](QKeyCombination keys, auto command) {
        addWindowShortcut(fm, keys, this, std::move(command));
    };
    for (size_t i = 0; i < std::size(Kinds); ++i)
        key(CommandKeys::Backgrounds[i], [this, kind = Kinds[i].first] { setBackground(kind); });
    key(CommandKeys::FollowChanges, [this] { setFollowing(!follow); });
    key(CommandKeys::CheckGlyphs, [this] { showCheck(); });
    key(CommandKeys::ExportSheet, [this] { exportSheet(); });
}

void BoardExtras::glyphMenu(GraphicSpeedButton *button, QPoint at) {
    // All the menu acts on is taken now: the board may be built anew while it is open.
    const GlyphFile glyph = fileOf(button);
    if (glyph.path.isEmpty())
        return;
    const QString &file = glyph.path;
    const QByteArray &rawFile = glyph.raw;
    // A file that failed to load offers its folder only.
    const bool loaded = glyph.loaded;
    const QString clicked = fm->clickPath(button);

    QMenu menu(fm);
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
            QGuiApplication::clipboard()->setMimeData(copiedFileData(file, rawFile).release(),
                                                      QClipboard::Clipboard);
        });
        menu.addSeparator();
    }
    add(QT_TR_NOOP("&Open containing folder"),
        [this, file, rawFile] { showInFileManager(file, this, rawFile); });
    OpenWithMenu *openWith = nullptr;
    if (loaded) {
        add(QT_TR_NOOP("Open in image &editor"), [this, file, rawFile] {
            openWithPreferred(editor, QStringLiteral("image/bmp"), file, rawFile, this);
        });
        openWith = new OpenWithMenu(editor, &menu);
        menu.addMenu(openWith);
        menu.addSeparator();
        add(QT_TR_NOOP("Show in &loupe"), [this, file, rawFile] { showInLoupe(file, rawFile); });
    }

    QAction *chosen = menu.exec(at);
    for (const auto &[action, run] : actions)
        if (action == chosen)
            run();
    // An application chosen in "Open with" is the one "Open in image editor" starts from
    // now on.
    if (const std::optional<DesktopEntry> app =
            openWith ? openWith->applicationOf(chosen) : std::nullopt) {
        editor = app->id;
        openWithApplication(*app, file, rawFile, this);
    }
}

void BoardExtras::boardMenu(QPoint at) {
    QMenu menu(fm);
    QMenu *backgrounds = menu.addMenu(tr("&Background"));
    auto *choice = new QActionGroup(backgrounds);
    for (size_t i = 0; i < std::size(Kinds); ++i) {
        const auto &[kind, text] = Kinds[i];
        QAction *item = backgrounds->addAction(tr(text));
        item->setCheckable(true);
        item->setChecked(kind == background());
        item->setData(int(kind));
        showKey(item, CommandKeys::Backgrounds[i]);
        choice->addAction(item);
    }
    QAction *followItem = menu.addAction(tr("&Follow changes"));
    followItem->setCheckable(true);
    followItem->setChecked(follow);
    showKey(followItem, CommandKeys::FollowChanges);
    menu.addSeparator();
    QAction *checkItem = menu.addAction(tr("&Check glyphs …"));
    showKey(checkItem, CommandKeys::CheckGlyphs);
    QAction *sheetItem = menu.addAction(tr("&Export sheet …"));
    showKey(sheetItem, CommandKeys::ExportSheet);

    QAction *chosen = menu.exec(at);
    if (chosen == checkItem)
        showCheck();
    else if (chosen == sheetItem)
        exportSheet();
    else if (chosen == followItem)
        setFollowing(!follow);
    else if (chosen && chosen->actionGroup() == choice)
        setBackground(Kind(chosen->data().toInt()));
}

void BoardExtras::showInLoupe(const QString &path, const QByteArray &rawPath) {
    if (!glyphLoupe)
        glyphLoupe = new TGlyphLoupe(fm);
    glyphLoupe->showFile(path, rawPath);
}
