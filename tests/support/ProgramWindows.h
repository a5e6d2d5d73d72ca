#pragma once

#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "support/MainWindowProbe.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ModalWatcher;

// The program's settings file, where the main window of this test program keeps it.
QString programIniPath();

// The program's two windows as its entry makes them: the main window, then the folder
// chooser handed to it; the chooser is destroyed first, as at the program's end.
struct ProgramWindows {
    std::unique_ptr<TfmMain> fm = std::make_unique<TfmMain>();
    std::unique_ptr<TShellDirDialog> chooser = std::make_unique<TShellDirDialog>();

    ProgramWindows() { fm->setShellDirDialog(chooser.get()); }
    MainWindowProbe probe() const { return MainWindowProbe(*fm); }
    ~ProgramWindows() { chooser.reset(); }
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;
};

// What the main window shows of its folder: the glyph folder and its files, the folder
// field's text and the folder on top of the field's list. Compared whole with QCOMPARE.
struct ShownFolder {
    QString glyphDir;
    QStringList files;
    QString field;
    QString topOfList;

    bool operator==(const ShownFolder &) const = default;
};
ShownFolder shownFolder(TfmMain &fm);
char *toString(const ShownFolder &shown);

// Answers the chooser when watcher finds it, once it has taken its start folder: confirms
// folder (typed into the folder field) with OK, or cancels without one. startField, when
// given, receives the field's text then.
void answerChooser(ModalWatcher &watcher, TShellDirDialog *chooser,
                   const std::optional<QString> &folder, QString *startField = nullptr);
