#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program is asked for on its command line: to start, on the stored folder or on
// one named there (a file's folder, with that file's button in view), to check a folder's
// glyph files or write their contact sheet without a window, to print its help or version, or to
// refuse a line that names something missing or unknown.
struct StartRequest {
    Q_DECLARE_TR_FUNCTIONS(StartRequest)

public:
    enum class Action {
        Start,
        Print,  // text goes to standard output, and the program ends
        Refuse, // text is one line for standard error, and the program ends
        // An option the program does not know, read before the toolkit took its own
        // (-platform, -style ...) out of the line: to be read again once it has.
        AskToolkit,
        Check, // folder's glyph files are to be checked, the findings printed
        Sheet, // the contact sheet of folder's glyph files is to be written to sheet
    };

    Action action = Action::Start;
    QString text;
    // For Check and Sheet: the folder whose glyph files are meant, a clean absolute path.
    // For Start: the folder to start on, a clean absolute path (empty: the stored one),
    // and the name of the file in it whose button is to be shown (empty: none).
    QString folder;
    QString file;
    // For Sheet: the PNG file to write, an absolute path, or "-" for standard output.
    QString sheet;

    // The program's exit status for Print and Refuse.
    int exitStatus() const noexcept { return action == Action::Refuse ? 2 : 0; }
    bool ends() const noexcept { return action == Action::Print || action == Action::Refuse; }

    // arguments as QCoreApplication gives them, the program first. toolkitOptionsTaken
    // tells whether the toolkit has removed its own options from them already.
    static StartRequest read(const QStringList &arguments, bool toolkitOptionsTaken);
};
