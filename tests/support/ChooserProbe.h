#pragma once

#include "dialogs/ShellDirDlg.h"

#include <QString>

// What the tests reach of the folder chooser beyond what the program itself uses: its
// controls, the section it is bound to, the handlers a test runs directly, and whether it
// is active or still asking about its start folder. Everything else a test does through
// the controls, as a user would.
class ChooserProbe {
public:
    explicit ChooserProbe(TShellDirDialog &dialog) noexcept
        : dlg(dialog) {}

    QFrame *panRoot() const noexcept { return dlg.panRoot; }
    TSpeedButton *spbDesktop() const noexcept { return dlg.spbDesktop; }
    TSpeedButton *spbMyFiles() const noexcept { return dlg.spbMyFiles; }
    TSpeedButton *spbComputer() const noexcept { return dlg.spbComputer; }
    TSpeedButton *spbNetwork() const noexcept { return dlg.spbNetwork; }
    TShellTreeView *ShellTreeView() const noexcept { return dlg.ShellTreeView; }
    QLabel *Label1() const noexcept { return dlg.Label1; }
    QCheckBox *cbxFiles() const noexcept { return dlg.cbxFiles; }
    TSpeedButton *spbUp() const noexcept { return dlg.spbUp; }
    TSpeedButton *spbNew() const noexcept { return dlg.spbNew; }
    QComboBox *cbxSelectedDir() const noexcept { return dlg.cbxSelectedDir; }
    TBitBtn *btbOK() const noexcept { return dlg.btbOK; }
    TBitBtn *btbCancel() const noexcept { return dlg.btbCancel; }
    TShellListView *ShellListView() const noexcept { return dlg.ShellListView; }

    const QString &IniName() const noexcept { return dlg.IniName; }
    const QString &IniSection() const noexcept { return dlg.IniSection; }

    // As OK does with the field's text.
    void AddToHistory(const QString &s) const { dlg.AddToHistory(s); }
    // The handlers themselves, so that an error they raise reaches the test.
    void spbUpClick() const { dlg.spbUpClick(); }
    void spbNewClick() const { dlg.spbNewClick(); }

    // Shown and activated since the last Execute: the tree's changes then reach the field.
    bool dialogActive() const noexcept { return dlg.active; }
    // Execute's start folder is being looked at: the tree takes it once the answer is in.
    bool startPending() const noexcept { return dlg.startAsked; }

private:
    TShellDirDialog &dlg;
};
