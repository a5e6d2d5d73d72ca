#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class BoardBackground;
class BoardCheck;
class BoardController;
class BoardLoupe;
class BoardSheet;
class FolderFollow;
class GraphicSpeedButton;
class QWidget;
class TScrollBox;

// The board's context menus, reached with the right mouse button or the menu keys: a
// glyph's own (copying its path, name or file, opening it, the loupe) and the board's
// around its buttons (the background, following the folder, the check, the sheet), whose
// items are keys of the window's as well. One event filter on the board's view serves every
// button, in either mode.
class BoardMenus : public QObject {
    Q_OBJECT

public:
    // What the board menu's items, and the glyph menu's loupe, act on.
    struct Commands {
        BoardBackground *background;
        FolderFollow *follow;
        BoardCheck *check;
        BoardSheet *sheet;
        BoardLoupe *loupe;
    };

    // window: the main window, which holds the keys and the menus; board: where the boards
    // are shown, controller their files.
    BoardMenus(QWidget *window, TScrollBox *board, const BoardController *controller,
               Commands commands);

    // The desktop file id of the application chosen last in a glyph's "Open with", which
    // "Open in image editor" starts; empty for the desktop's default.
    const QString &editor() const noexcept { return editorId; }
    void setEditor(const QString &id) { editorId = id; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createShortcuts();
    void glyphMenu(GraphicSpeedButton *button, QPoint at);
    void boardMenu(QPoint at);

    QWidget *window;
    TScrollBox *board;
    QWidget *view; // the board's view, whose right clicks are filtered
    const BoardController *controller;
    Commands commands;
    QString editorId;
};
