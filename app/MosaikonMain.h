#pragma once

#include "controls/HListBox.h"
#include "platform/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

class BoardExtras;
class QFrame;
class QGroupBox;
class QLabel;
class TBitBtn;
class TScrollBox;
class TShellDirDialog;
class TSpeedButton;

// The main window: the glyph board with its two mode toggles, the folder field and the
// folder buttons.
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

    // Settings file; fixed at creation.
    QString IniName;
    // The current glyph folder; scan patterns and clipboard paths are this plus a name.
    QString GlyphDir;
    // Names of the glyph files found by the last successful scan, sorted.
    QStringList FileList;
    // The folder text of that scan: the board's files are this followed by their names. It
    // stays when GlyphDir changes to a folder that holds no bitmaps.
    QString boardFolder;
    // The board: ButtonGrid[column][row], a cell holding a button or nothing.
    QList<QList<TSpeedButton *>> ButtonGrid;
    qint32 ColCount = 0;
    qint32 RowCount = 0;
    // Tag of the board button remembered as down in group mode; -1 for none.
    qint32 SelectedTag = -1;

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

    // The board (MosaikonBoard.cpp).
    bool ScanFolder();
    // The folder a scan looks in: GlyphDir up to its last delimiter, or the working folder
    // for a text without one.
    QString scannedFolder() const;
    void BuildBoard();
    void FormResize();
    void btnUpdateClick();
    void SpeedButtonClick(TSpeedButton *Sender);
    // The path a click on a board button copies: boardFolder followed by the name in its hint.
    QString clickPath(const TSpeedButton *button) const;
    void btnGroupClick();
    void btnDisableClick();

    // Folder navigation.
    bool ChooseFolder();
    // Takes dir as the chooser's choice is taken: with a trailing delimiter as GlyphDir, shown
    // in the folder field and on top of its list; true when it holds bitmaps (ScanFolder).
    bool takeChosenFolder(const QString &dir);
    void btnDirClick();
    void btnDirUpClick();
    void edtDirCloseUp();

    // The bottom panel's other buttons.
    void btnInfoClick();
    void btnQuitClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createBottomPanel();
    void createDirectoryBox();
    void createBoard();
    void connectHandlers();
    void nameControls();
    // Puts dir on top of the folder field's remembered folders.
    void rememberFolder(const QString &dir);

    // Start-up and settings (MosaikonSettings.cpp).
    void FormCreate();
    void FormShow();
    void FormDestroy();
    static QString settingsFileName();

    // Builds the board when a size change came while an error box was open.
    void buildDueBoard();

    TShellDirDialog *ShellDirDialog = nullptr;
    // The glyph menu, dragging and dropping, the background, the loupe, following the folder.
    BoardExtras *extras = nullptr;
    bool shownOnce = false;
    bool boardDue = false;
};
