#pragma once

#include "controls/RememberedList.h"
#include "shell/BackgroundJobs.h"
#include "shell/ShellNamespace.h"
#include "widgets/SettingsWriter.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class TBitBtn;
class TShellListView;
class TShellTreeView;
class TSpeedButton;

// The modal folder chooser: a folder tree with four root buttons, an optional file list,
// and a folder field that remembers the folders confirmed with OK.
class TShellDirDialog : public QDialog {
    Q_OBJECT

public:
    explicit TShellDirDialog(QWidget *parent = nullptr);
    ~TShellDirDialog() override;

    // The folders the field remembers, the oldest first. Beyond them the oldest goes, so
    // that a folder confirmed now is still there at the next start.
    static constexpr int MaxHistory = 15;

    // Shows the chooser starting at folder; true, with folder := the field's text, when it
    // was closed with OK. Raises the tree's error when it cannot take the start folder.
    bool Execute(const QString &caption, bool showHidden, QString &folder);
    // Binds the remembered folders and the file-list switch to the section of the file,
    // and reads them; the section is written when the chooser goes.
    void LoadHistory(const QString &file, const QString &section);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The tests' view of the controls, the state and the handlers
    // (tests/support/ChooserProbe.h).
    friend class ChooserProbe;

    using Root = ShellNamespace::Root;

    void createRootPanel();
    void createControls();
    void connectHandlers();

    void AddToHistory(const QString &s);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDestroy();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    void btbOKClick();
    void cbxFilesClick();
    void spbDesktopClick();
    void spbMyFilesClick();
    void spbComputerClick();
    void spbNetworkClick();
    void ShellTreeViewChange();
    void spbUpClick();
    void spbNewClick();

    // The target of a shortcut file; false, with empty text, when there is none.
    static bool ReadShellLink(const QString &fileName, QString &target);

    void setFieldText(const QString &text);
    // Asks off the user-interface thread whether start names a folder; the answer comes to
    // takeStart() while the chooser shows start under root.
    void askStart(const QString &start, Root root);
    void takeStart(const QString &start, Root root, bool folder);
    // The documents folder as the start, under its own root.
    void startAtDocuments();

    // Settings file and section the remembered folders belong to; empty until LoadHistory.
    QString IniName;
    QString IniSection;

    QFrame *panRoot = nullptr;
    TSpeedButton *spbDesktop = nullptr;
    TSpeedButton *spbMyFiles = nullptr;
    TSpeedButton *spbComputer = nullptr;
    TSpeedButton *spbNetwork = nullptr;
    TShellTreeView *ShellTreeView = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *cbxFiles = nullptr;
    TSpeedButton *spbUp = nullptr;
    TSpeedButton *spbNew = nullptr;
    QComboBox *cbxSelectedDir = nullptr;
    TBitBtn *btbOK = nullptr;
    TBitBtn *btbCancel = nullptr;
    TShellListView *ShellListView = nullptr;

    // The folders confirmed with OK, which the field's list shows. A folder confirmed again,
    // in whatever letter case, keeps its place.
    RememberedList remembered{MaxHistory, RememberedList::Newest::Last, RememberedList::Known::Kept,
                              RememberedList::Matching::Characters};
    // The field is shown without its drop-down button while it remembers nothing.
    bool simpleStyle = false;
    // Shown and activated since the last Execute: the tree's changes then reach the field.
    bool active = false;
    const QEvent *lastKey = nullptr;
    QPointer<QWidget> lastKeyReceiver;

    BackgroundJobs startChecks{this};
    quint64 startTicket = 0; // Executes begun, to tell an earlier one's late answer
    // Execute's start folder is being looked at: the tree takes it once the answer is in.
    bool startAsked = false;
    // The tree could not take the documents folder in place of a start that is none.
    std::exception_ptr startFailure;
    // FormDestroy, for the ends of a session that do not destroy the dialog.
    std::optional<SettingsWriter> directoriesWriter;
};
