#include "app/CommandLine.h"

#include "glyphs/ContactSheet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

namespace {

// Messages on standard error name the program first, as other tools' do.
StartRequest refused(const QString &message) {
    StartRequest r;
    r.action = StartRequest::Action::Refuse;
    r.text = QStringLiteral("mosaikon: ") + message + u'\n';
    return r;
}

// The options the toolkit takes for itself when it starts (Qt's and its X11 platform's).
bool isToolkitOption(const QString &name) {
    static const QStringList names = {QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("reverse"),
                                      QStringLiteral("session"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("widgetcount"),
                                      QStringLiteral("qmljsdebugger"),
                                      QStringLiteral("display"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("title"),
                                      QStringLiteral("icon"),
                                      QStringLiteral("name"),
                                      QStringLiteral("visual"),
                                      QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),
                                      QStringLiteral("sync"),
                                      QStringLiteral("testability"),
                                      QStringLiteral("fontengine"),
                                      QStringLiteral("dialogs")};
    return names.contains(name);
}

StartRequest printed(const QString &text) {
    StartRequest r;
    r.action = StartRequest::Action::Print;
    r.text = text.endsWith(u'\n') ? text : text + u'\n';
    return r;
}

// A line the program cannot take as it stands, with the way to its help.
StartRequest misused(const QString &message) {
    StartRequest r = refused(message);
    r.text += StartRequest::tr("Try 'mosaikon --help' for more information.") + u'\n';
    return r;
}

// given as a clean absolute path: a file address of this computer is its path, a relative
// path is taken from the working folder. Refused for an address of another computer and
// for an empty text. Only the text is looked at.
StartRequest named(StartRequest::Action action, const QString &given) {
    QString path = given;
    // File managers hand over addresses; only those of this computer are paths.
    if (path.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        QUrl url(path);
        if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost(QString());
        if (!url.isValid() || !url.host().isEmpty() || !url.isLocalFile())
            return refused(StartRequest::tr("%1: not a file of this computer").arg(given));
        path = url.toLocalFile();
    }
    if (path.isEmpty())
        return refused(StartRequest::tr("%1: no such file or folder").arg(given));
    StartRequest r;
    r.action = action;
    r.path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    r.given = given;
    return r;
}

} // namespace

StartRequest StartRequest::read(const QStringList &arguments, bool toolkitOptionsTaken) {
    QCommandLineParser parser;
    // "-platform" is one option, as the toolkit reads it, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr("Shows the BMP files of a folder as buttons, to judge button glyphs as they look.\n"
           "The window opens at once, however slowly the folder's storage answers; --check "
           "and --sheet wait for it."));
    // Help on the program's own options: the toolkit's are its own business.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption check(
        QStringLiteral("check"),
        tr("Checks the glyph files of FOLDER, or the one FILE, and prints one line per "
           "finding, without a window; control characters in names are written escaped, as "
           "\\n or \\x1b. Exit status 0 without findings, 1 with, 2 when there is nothing "
           "to check."),
        QStringLiteral("FOLDER|FILE"));
    parser.addOption(check);
    const QCommandLineOption sheet(
        QStringLiteral("sheet"),
        tr("Writes the contact sheet of the glyph files of FOLDER (or of the folder that holds "
           "FILE), every look at 1x and 2x, to the PNG file OUT.png, or to pages "
           "OUT-001.png ... of %1 glyphs each, and prints the names of the files written; "
           "with - as OUT.png, to standard output (one page only). Without a window.")
            .arg(ContactSheet::PageRows),
        QStringLiteral("OUT.png"));
    parser.addOption(sheet);
    parser.addPositionalArgument(
        QStringLiteral("path"),
        tr("The folder to show, or a file: its folder is shown, with the file's button in view."),
        QStringLiteral("[FOLDER | FILE]"));

    if (!parser.parse(arguments)) {
        QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return misused(parser.errorText());
        if (!toolkitOptionsTaken) {
            unknown.removeIf(isToolkitOption);
            if (unknown.isEmpty()) {
                StartRequest r;
                r.action = Action::AskToolkit;
                return r;
            }
        }
        return misused(tr("Unknown option '%1'.").arg(unknown.first()));
    }
    if (parser.isSet(help))
        return printed(parser.helpText());
    if (parser.isSet(version))
        return printed(QStringLiteral("mosaikon " MOSAIKON_VERSION));

    const QStringList paths = parser.positionalArguments();
    if (parser.isSet(check)) {
        if (!paths.isEmpty())
            return misused(
                tr("--check takes one folder or file; also given: %1").arg(paths.first()));
        return named(Action::Check, parser.value(check));
    }
    if (parser.isSet(sheet)) {
        if (paths.size() != 1)
            return misused(tr("--sheet takes one folder or file after the file to write"));
        // PNG only: a picture in another format would be expected behind another suffix.
        const QString out = parser.value(sheet);
        const bool toStream = out == QStringLiteral("-");
        if (!toStream && !out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            return refused(
                tr("%1: --sheet writes PNG only: name a file OUT.png, or - for standard output")
                    .arg(out));
        StartRequest r = named(Action::Sheet, paths.first());
        if (r.action == Action::Sheet)
            r.sheet = toStream ? out : QDir::current().absoluteFilePath(out);
        return r;
    }
    if (paths.isEmpty())
        return {};
    if (paths.size() > 1)
        return misused(tr("one folder or file only; also given: %1").arg(paths.at(1)));
    return named(Action::Start, paths.first());
}
