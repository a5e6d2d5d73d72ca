#pragma once

#include "app/BoardBackground.h"
#include "app/BoardFiles.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class GraphicSpeedButton;
class QuietFolderWatcher;
class QWidget;
class TfmMain;
class TGlyphCheckWindow;
class TGlyphLoupe;
class TIniFile;

// What the board offers beyond showing glyphs and copying their paths: a glyph's context
// menu, dragging a glyph's file out, dropping a folder in, the board's own menu with its
// background, following the folder, the check of its glyphs and their contact sheet, and
// the loupe. All of it is reached
// with the right mouse button (or the menu keys), by dragging or by dropping, and the board
// menu's items by keys of the window's as well, so nothing of the board's own use changes. One
// event filter on the board's view and one drag signal of each board serve every button.
class BoardExtras : public QObject {
    Q_OBJECT

public:
    // How long the folder must have been quiet after a change before the board follows it,
    // and how long at most a change waits while others keep coming: the board is built anew
    // within a second or two of a change also while a program saves again and again.
    static constexpr std::chrono::milliseconds FollowQuiet{300};
    static constexpr std::chrono::milliseconds FollowLongest{1000};

    explicit BoardExtras(TfmMain *fm);

    // The [Board] section: "Background", "Follow" and "Editor".
    void readSettings(const TIniFile &ini);
    void writeSettings(TIniFile &ini) const;

    BoardBackground::Kind background() const noexcept { return backdrop->kind(); }
    void setBackground(BoardBackground::Kind kind) { backdrop->setKind(kind); }
    bool following() const noexcept { return follow; }
    void setFollowing(bool on);
    // The folder being followed; empty when following is off.
    QString followedFolder() const;

    // Asks for the file the board's contact sheet of count glyphs is written to, beginning in
    // the board's folder: the file, or empty for none.
    using SheetFileQuestion =
        std::function<QString(QWidget *parent, const QString &folder, qsizetype count)>;
    // In place of the save dialog (SheetFileDialog::ask), which a test need not answer.
    void setSheetFileQuestion(SheetFileQuestion ask) { askSheetFile = std::move(ask); }

    // A board button dragged: its file goes with the drag.
    void dragGlyph(GraphicSpeedButton *button);
    // The window shows a new board; before: the files of the board it showed before.
    void boardShown(const BoardFiles &before);

Q_SIGNALS:
    // The folder's watch is in place: its changes are followed from now on.
    void followingFolder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The context menus (BoardMenus.cpp), and the window's keys for the board menu's items.
    void createShortcuts();
    void glyphMenu(GraphicSpeedButton *button, QPoint at);
    void boardMenu(QPoint at);
    void showInLoupe(const QString &path, const QByteArray &rawPath);
    void showCheck();
    // Asks for a PNG file and writes the board's contact sheet to it (BoardSheet.cpp).
    void exportSheet();

    // The check of the board's files, while its window is open (BoardCheck.cpp).
    void checkBoard();
    // Scrolls the board to the button of the file name and marks it for a moment.
    void markGlyph(const QString &name);

    // The file of a board button, as the window knows it from the button's cell.
    struct GlyphFile {
        QString path;        // empty for none
        QByteArray raw;      // the path as the file system holds it, which opens the file (a
                             // name that is not valid UTF-8 shows U+FFFD in path)
        bool loaded = false; // the button was made from it; false for a blank one
    };
    GlyphFile fileOf(const GraphicSpeedButton *button) const;
    void followFolder();
    void refreshFollowed();

    TfmMain *fm;
    QWidget *view; // the board's view, whose right clicks are filtered
    BoardBackground *backdrop;
    QuietFolderWatcher *follower;
    TGlyphLoupe *glyphLoupe = nullptr;       // made when a glyph is first shown in it
    TGlyphCheckWindow *glyphCheck = nullptr; // made when the check is first asked for
    SheetFileQuestion askSheetFile;          // empty: the save dialog
    // The board being built is to be checked once shown, even if its files are those of the
    // board on show: the folder was read again.
    bool checkDue = false;
    bool follow = false;
    bool dragging = false;
    // The desktop file id of the application chosen last in a glyph's "Open with", which
    // "Open in image editor" starts; empty for the desktop's default.
    QString editor;
};
