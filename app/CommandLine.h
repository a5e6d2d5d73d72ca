#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program is asked for on its command line: to start, on the stored folder or on
// a path named there, to check glyph files or write their contact sheet without a window,
// to print its help or version, or to refuse a line it cannot take. Reading the line asks
// the file system nothing: what a path names is found out later (StartPath), off the
// user-interface thread for the window.
struct StartRequest {
    Q_DECLARE_TR_FUNCTIONS(StartRequest)

public:
    enum class Action {
        Start,
        Print,  // text goes to standard output, and the program ends
        Refuse, // text is a message for standard error, and the program ends
        // An option the program does not know, read before the toolkit took its own
        // (-platform, -style ...) out of the line: to be read again once it has.
        AskToolkit,
        Check, // the glyph files path names are to be checked, the findings printed
        Sheet, // the contact sheet of the glyph files path names is to be written to sheet
    };

    Action action = Action::Start;
    QString text;
    // For Start, Check and Sheet: the folder or file named, a clean absolute path (empty
    // for Start: the stored folder), and the text it was given as, for messages.
    QString path;
    QString given;
    // For Sheet: the PNG file to write, an absolute path, or "-" for standard output.
    QString sheet;

    // The program's exit status for Print and Refuse.
    int exitStatus() const noexcept { return action == Action::Refuse ? 2 : 0; }
    bool ends() const noexcept { return action == Action::Print || action == Action::Refuse; }

    // arguments as QCoreApplication gives them, the program first. toolkitOptionsTaken
    // tells whether the toolkit has removed its own options from them already.
    static StartRequest read(const QStringList &arguments, bool toolkitOptionsTaken);
};
