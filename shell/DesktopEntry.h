#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// An application as its desktop entry describes it: what a launcher needs to list it and to
// start it on a file.
struct DesktopEntry {
    QString id;   // the desktop file id: "org.example.Viewer.desktop"
    QString file; // where it was read from
    QString name; // in the user's language where the entry has one
    QString icon;
    QString exec;       // the command line with its field codes, string escapes undone
    QString workingDir; // "Path": the folder to start it in; empty for ours
    QString tryExec;
    QStringList mimeTypes;
    QStringList onlyShowIn;
    QStringList notShowIn;
    bool application = false; // Type=Application
    bool hidden = false;      // Hidden=true: as if it were not installed
    bool terminal = false;

    // Reads the [Desktop Entry] group of a file; nothing when it cannot be read or holds no
    // such group. languages: the user's, most wanted first ("de_DE", "de").
    static std::optional<DesktopEntry> read(const QString &file, const QString &id,
                                            const QStringList &languages);
    // Whether a launcher may start it on the desktops named (XDG_CURRENT_DESKTOP's names):
    // an application with a command, not hidden, shown there, whose TryExec program exists.
    // One run in a terminal is left to those that have one.
    bool startable(const QStringList &desktops) const;

    // The names of the user's language for localised keys, most wanted first, from a
    // locale name such as "de_DE.UTF-8@euro".
    static QStringList languagesOf(const QString &locale);
};
