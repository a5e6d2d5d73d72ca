#pragma once

#include "shell/DesktopEntry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The desktop's applications and the types of file each opens, as the desktop's own
// database has them: the desktop entries below each data folder's "applications", and the
// mimeapps.list files in which the user, the administrator and the distribution choose
// defaults and add or remove associations. Plain data: read on any thread.
class DesktopApplications {
public:
    // Where the database lies, and who asks.
    struct Setting {
        QString configHome;     // XDG_CONFIG_HOME
        QStringList configDirs; // XDG_CONFIG_DIRS
        QString dataHome;       // XDG_DATA_HOME
        QStringList dataDirs;   // XDG_DATA_DIRS
        QStringList desktops;   // XDG_CURRENT_DESKTOP's names
        QStringList languages;  // for the applications' names
        QString ownId;          // this program's desktop file id
        QString ownProgram;     // this program's executable, canonical
    };
    // The folders as the environment names them (with the defaults of the base directory
    // rules), this program's own desktop file id and executable.
    static Setting fromEnvironment(const QString &ownId, const QString &ownProgram);

    // Reads every desktop entry and mimeapps.list of the folders: many small files, so it
    // is for a thread of its own.
    static DesktopApplications read(const Setting &setting);

    // The applications that open files of the type, the desktop's default first, then in
    // the order of preference the database gives; this program is left out, by its own
    // entry or any other that starts it.
    QList<DesktopEntry> forType(const QString &type) const;
    // Whether the desktop's default for the type is this program.
    bool defaultIsOwn(const QString &type) const;
    // The application of a desktop file id, if it is installed, can be started and is not
    // this program.
    std::optional<DesktopEntry> application(const QString &id) const;

private:
    // One mimeapps.list, in the order of precedence.
    struct AppsList {
        int level = -1; // the data folder it lies in; -1 for a configuration folder
        QHash<QString, QStringList> defaults, added, removed;
    };
    struct Installed {
        DesktopEntry entry;
        int level = 0; // the data folder it was found in
    };

    // The ids of the applications for the type, the default first; this program among them.
    QStringList ordered(const QString &type) const;
    std::optional<QString> defaultFor(const QStringList &types) const;
    bool usable(const QString &id) const;
    bool isOwn(const DesktopEntry &entry) const;

    Setting setting;
    QHash<QString, Installed> installed;
    std::vector<AppsList> lists;
    int levels = 0;
};
