#pragma once

#include "app/BoardBuild.h"
#include "controls/HListBox.h"
#include "glyphs/ReadingThreads.h"
#include "widgets/Form.h"
#include "widgets/SettingsWriter.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class BoardBackground;
class BoardCheck;
class BoardController;
class BoardLoupe;
class BoardMenus;
class BoardSheet;
class ButtonBoard;
class DragAndDrop;
class FolderFollow;
class GraphicSpeedButton;
struct StartPath;
class QFrame;
class QGroupBox;
class QLabel;
class TBitBtn;
class TScrollBox;
class TShellDirDialog;
class TSpeedButton;

// The main window: the glyph board with its two mode toggles, the folder field and the
// folder buttons. The board's files, their scan and the build are its BoardController's;
// the window decides when to scan and build, and lays out the board.
class TfmMain : public TForm {
    Q_OBJECT

public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // The folder chooser, made after this window by the program entry and living as long as
    // it. Without one, the remembered folders are not read and no folder can be chosen.
    void setShellDirDialog(TShellDirDialog *dialog) { ShellDirDialog = dialog; }

    // The designed place and outer size of the window.
    static constexpr QRect DesignedRect{239, 152, 545, 474};

    // The command line's folder and file (MosaikonStart.cpp).
    // The folder named on the command line, before the window is shown: it is taken as the
    // chooser's choice is, and showing the window scans it (or opens the chooser there, as
    // for the stored folder); the button of file, a name in it, is scrolled into view.
    void startOn(const QString &dir, const QString &file = QString());
    // The path named on the command line, before the window is shown, when what it names is
    // not known yet: the folder field shows it, and the board waits for takeStart().
    void awaitStart(const QString &path);
    // What that path turned out to be: taken as startOn() takes it, the board then read; or
    // refused, which a box says, and the window goes on with the stored folder. Dropped when
    // the user has taken or typed another folder meanwhile.
    void takeStart(const StartPath &named);

protected:
    // The form's events (MosaikonForm.cpp).
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Tab and Shift+Tab from the board (MosaikonKeys.cpp).
    bool focusNextPrevChild(bool next) override;

private:
    // The tests' view of the controls and the state (tests/support/MainWindowProbe.h).
    friend class MainWindowProbe;

    // Making the window (MosaikonLayout.cpp).
    void createBottomPanel();
    void createDirectoryBox();
    void createBoard();
    // What the board offers beyond its buttons, and what the window does for it.
    void createExtras();
    void connectHandlers();
    void nameControls();

    // The form's start, showing and end, and the settings file (MosaikonForm.cpp).
    void FormCreate();
    void FormShow();
    void FormDestroy();
    static QString settingsFileName();

    // What a scan found: whether the folder holds bitmaps, FileList then listing them.
    using ScanDone = std::function<void(bool found)>;

    // The board (MosaikonBoard.cpp).
    // Lists the bitmaps dir names (dir followed by "*.bmp") off the user-interface thread.
    // Once they are in, FileList takes them when there are any (else it stays as it was) and
    // done(found) runs. A newer scan takes the place of one under way, whose done never runs.
    void ScanFolder(const QString &dir, ScanDone done);
    // Builds the board anew from FileList at the board's width, in place of the build under
    // way. The files are read off the user-interface thread and the buttons placed as they
    // come in; the build stops at the first file that fails to load.
    void BuildBoard(BoardBuild::Errors errors = BoardBuild::Errors::Reported);
    // Button n of the board being built has been placed: it takes its cell of ButtonGrid and
    // what the toggles say.
    void placeButton(qsizetype n, GraphicSpeedButton *button);
    // The board being built has ended at a file that failed to load.
    void boardFileFailed(const QString &error);
    void SpeedButtonClick(GraphicSpeedButton *Sender);
    // The board follows the window's width.
    void FormResize();
    // Builds the board when a size change came while an error box was open.
    void buildDueBoard();

    // The folder field and the folder buttons (MosaikonDirectory.cpp). done(found) follows
    // the scan of the folder taken; false at once when none was chosen.
    void ChooseFolder(ScanDone done);
    // Takes dir as the chooser's choice is taken: with a trailing delimiter as GlyphDir, shown
    // in the folder field and on top of its list; then scans it (ScanFolder).
    void takeChosenFolder(const QString &dir, ScanDone done);
    void edtDirCloseUp();
    void btnDirClick();
    void btnDirUpClick();
    // Puts dir on top of the folder field's remembered folders.
    void rememberFolder(const QString &dir);
    // Scans dir; when it holds no bitmaps, GlyphDir := dir and the chooser opens from there.
    // done(true) once GlyphDir is dir or the folder chosen, and holds bitmaps.
    void scanOrChoose(const QString &dir, ScanDone done);
    // Makes dir, with a trailing delimiter, the glyph folder, shown in the folder field and
    // on top of its list.
    void adoptFolder(const QString &dir);

    // The window's keys (MosaikonKeys.cpp).
    void createShortcuts();
    // The Tab order: the controls that take the focus from Tab, in order.
    QList<QWidget *> tabStops() const;
    // The board on show, whose keys the user reaches; none before the first board.
    ButtonBoard *shownBoard() const;
    bool boardHasFocus() const;
    // The desktop's pane keys: the focus to the board, or from it back where it came from.
    void switchPane();

    // What the board's helpers ask of the window (MosaikonDirectory.cpp): a folder dropped is
    // taken as the chooser's choice is, and the board built from it; the folder followed
    // changed, and is read again quietly.
    void folderDropped(const QString &folder);
    void followedFolderChanged();

    // The bottom panel's buttons (MosaikonPanelButtons.cpp).
    void btnUpdateClick();
    void btnGroupClick();
    void btnDisableClick();
    void btnInfoClick();
    void btnQuitClick();
    // The boards a toggle changes: the one on show and, while it is built, the next one.
    std::vector<ButtonBoard *> toggledBoards() const;
    // What the toggles' clicks during the build do to a button it places.
    void takeToggles(qsizetype n, GraphicSpeedButton *button) const;

    // Settings file; fixed at creation.
    QString IniName;
    // FormDestroy, for the ends of a session that do not destroy the window.
    std::optional<SettingsWriter> configWriter;
    // The current glyph folder; scan patterns are this plus a name. The files the last scan
    // that found any listed (FileList, the folder its names are in among them, which
    // clipboard paths begin with) are the controller's.
    QString GlyphDir;
    // The board: ButtonGrid[column][row], a cell holding a button or nothing. The buttons
    // are graphic controls on the board's one widget.
    QList<QList<GraphicSpeedButton *>> ButtonGrid;
    qint32 ColCount = 0;
    qint32 RowCount = 0;
    // Tag of the board button remembered as down in group mode; -1 for none.
    qint32 SelectedTag = -1;
    // The toggles clicked while the board is built, for the buttons it places later: the
    // click is the board's, not only of the buttons that were in when it came.
    struct LaterButtons {
        std::optional<bool> grouped;
        std::optional<bool> disabled;
        bool latchFirst = false;
    };
    LaterButtons laterButtons;

    // Controls, as the window is laid out.
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    TSpeedButton *btnGroup = nullptr;
    TSpeedButton *btnDisable = nullptr;
    TBitBtn *btnUpdate = nullptr;
    TBitBtn *btnInfo = nullptr;
    TBitBtn *btnQuit = nullptr;
    QFrame *Panel2 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    THistoryCombo *edtDir = nullptr;
    TSpeedButton *btnDirUp = nullptr;
    TSpeedButton *btnDir = nullptr;
    TScrollBox *sbxGlyphs = nullptr;

    TShellDirDialog *ShellDirDialog = nullptr;
    // The threads that read the files of the window's boards, checks, sheets and loupe, with
    // the budget of the pixels they decode.
    ReadingThreads reading;
    // The board's files, scans and builds.
    BoardController *controller = nullptr;
    // What the board offers beyond its buttons, one concern each.
    BoardBackground *backdrop = nullptr;
    DragAndDrop *drops = nullptr;
    FolderFollow *follow = nullptr;
    BoardLoupe *loupe = nullptr;
    BoardCheck *check = nullptr;
    BoardSheet *sheet = nullptr;
    BoardMenus *menus = nullptr;
    // The Tab stop the board was last reached from by its key.
    QPointer<QWidget> paneLeft;
    // The file named on the command line, whose button the first board shows.
    QString startFile;
    // The path named on the command line while what it names is not known (awaitStart()).
    QString awaitedStart;
    // The first board: the stored folder's, or the one named on the command line.
    void startBoard();
    bool shownOnce = false;
    bool boardDue = false;
};
