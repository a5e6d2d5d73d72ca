/*
 * Reads the mimeapps.list files and desktop entries of the configured folders once into a plain
 * object, then answers which applications open a type from that object. The order of reading is
 * the order of precedence: configuration folders first, then the data folders from the user's own
 * downwards, and later queries rely on the lists keeping that order. Queries pass through one
 * merge that puts the default first, then the listed associations, then the entries that name the
 * type themselves. This program stays in that merged order, so that it can be recognised as the
 * default, and is filtered out only when applications are handed to a caller.
 */
#include "shell/DesktopApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

QString env(const char *name) {
    return QFile::decodeName(qgetenv(name));
}

// Empty parts are skipped, so "/a::/b" gives two folders, and a variable that is unset, empty or
// only colons gives the fallback.
QStringList dirsOf(const char *name, const QString &fallback) {
    QStringList dirs = env(name).split(u':', Qt::SkipEmptyParts);
    if (dirs.isEmpty())
        dirs = fallback.split(u':');
    return dirs;
}

// The groups of a mimeapps.list that matter: type=id;id;...
void readAppsList(const QString &file, bool desktopSpecific, QHash<QString, QStringList> &defaults,
                  QHash<QString, QStringList> &added, QHash<QString, QStringList> &removed) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Stays null until a known header is met and becomes null again at any other header, so lines
    // of foreign groups are skipped. In a desktop's own file the association headers leave it null
    // too.
    QHash<QString, QStringList> *group = nullptr;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            group = nullptr;
            if (line == u"[Default Applications]")
                group = &defaults;
            // A desktop's own file only chooses defaults.
            else if (line == u"[Added Associations]" && !desktopSpecific)
                group = &added;
            else if (line == u"[Removed Associations]" && !desktopSpecific)
                group = &removed;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!group || eq <= 0)
            continue;
        // The reference creates the type's list on first use and finds it again later, so a type
        // named on two lines collects the ids of both, in file order and without duplicates.
        QStringList &ids = (*group)[line.left(eq).trimmed()];
        const QStringList listed = line.mid(eq + 1).split(u';', Qt::SkipEmptyParts);
        for (const QString &id : listed)
            if (!ids.contains(id.trimmed()))
                ids << id.trimmed();
    }
}

// The names a type goes by: its own and its aliases (image/x-bmp for image/bmp).
QStringList namesOf(const QString &type) {
    // The database resolves an alias to its main type, so asking for either name gives the same
    // set. A type it does not know stands for itself alone.
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    if (!mime.isValid())
        return {type};
    QStringList names{mime.name()};
    names << mime.aliases();
    if (!names.contains(type))
        names << type;
    return names;
}

// The ids a group lists for any name of the type.
QStringList listedFor(const QHash<QString, QStringList> &group, const QStringList &types) {
    // The order of names comes before the order within a list: with types A, B and a group holding
    // B=x;y and A=y, the result is y, x.
    QStringList ids;
    for (const QString &t : types)
        for (const QString &id : group.value(t))
            if (!ids.contains(id))
                ids << id;
    return ids;
}

// The program an Exec line starts, as a path; empty when it cannot be found.
QString programOf(const DesktopEntry &entry) {
    // Takes the text up to the first space and, if it begins with a quote, drops its first and
    // last character: "/usr/bin/app" in quotes followed by %f gives /usr/bin/app.
    QString first = entry.exec.trimmed().section(u' ', 0, 0);
    if (first.size() >= 2 && (first.startsWith(u'"') || first.startsWith(u'\'')))
        first = first.mid(1, first.size() - 2);
    if (first.isEmpty())
        return {};
    const QString path = first.contains(u'/') ? first : QStandardPaths::findExecutable(first);
    // The canonical path has its symbolic links resolved, so an entry that starts a program
    // through a link compares equal to the program itself. A path that does not exist gives an
    // empty string.
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

} // namespace

DesktopApplications::Setting DesktopApplications::fromEnvironment(const QString &ownId,
                                                                  const QString &ownProgram) {
    const QString home = QDir::homePath();
    Setting s;
    s.configHome = env("XDG_CONFIG_HOME");
    if (s.configHome.isEmpty())
        s.configHome = home + QStringLiteral("/.config");
    s.configDirs = dirsOf("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    s.dataHome = env("XDG_DATA_HOME");
    if (s.dataHome.isEmpty())
        s.dataHome = home + QStringLiteral("/.local/share");
    s.dataDirs = dirsOf("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    s.desktops = env("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    // The first of the three variables that is not empty decides; an empty one counts as unset.
    QString locale = env("LC_ALL");
    if (locale.isEmpty())
        locale = env("LC_MESSAGES");
    if (locale.isEmpty())
        locale = env("LANG");
    s.languages = DesktopEntry::languagesOf(locale);
    s.ownId = ownId;
    // Must be canonical because it is compared with canonical paths. It is empty when the file
    // does not exist, and then this program is known by its id alone.
    s.ownProgram = QFileInfo(ownProgram).canonicalFilePath();
    return s;
}

DesktopApplications DesktopApplications::read(const Setting &setting) {
    DesktopApplications db;
    db.setting = setting;
    QStringList desktops;
    // Turns a desktop name into a file prefix: KDE becomes "kde-", which makes kde-mimeapps.list.
    // The empty prefix is also what marks a file as not specific to a desktop.
    for (const QString &d : setting.desktops)
        desktops << d.toLower() + u'-';
    desktops << QString(); // the plain mimeapps.list after the desktops' own
    const auto readLists = [&db, &desktops](const QString &dir, int level) {
        for (const QString &prefix : std::as_const(desktops)) {
            AppsList list;
            list.level = level;
            readAppsList(dir + u'/' + prefix + QStringLiteral("mimeapps.list"), !prefix.isEmpty(),
                         list.defaults, list.added, list.removed);
            // Lists that gave nothing, such as those of absent files, are left out. The others are
            // appended in reading order, which the queries take as precedence.
            if (!list.defaults.isEmpty() || !list.added.isEmpty() || !list.removed.isEmpty())
                db.lists.push_back(std::move(list));
        }
    };
    readLists(setting.configHome, -1);
    for (const QString &dir : setting.configDirs)
        readLists(dir, -1);

    // The user's data folder is level 0 and the system folders follow from 1, so a lower level
    // means higher precedence.
    const QStringList data = QStringList{setting.dataHome} + setting.dataDirs;
    db.levels = int(data.size());
    for (int level = 0; level < db.levels; ++level) {
        // Cleaning removes doubled or trailing slashes, so that the length of this path plus one
        // slash is exactly what has to be cut from a found file's path to get its id.
        const QString apps = QDir::cleanPath(data[level] + QStringLiteral("/applications"));
        readLists(apps, level);
        QDirIterator it(apps, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString file = it.next();
            // A file in a sub-folder has the folders in its id: kde/x.desktop is kde-x.desktop.
            const QString id = file.mid(apps.size() + 1).replace(u'/', u'-');
            if (db.installed.contains(id))
                continue; // one of a folder of higher precedence stands for it
            // Only an entry that could be read takes the id; after a failed read, a lower folder
            // may still supply it. A hidden entry does take it, and so hides the one of the same
            // id below it.
            if (std::optional<DesktopEntry> entry = DesktopEntry::read(file, id, setting.languages))
                db.installed.insert(id, {std::move(*entry), level});
        }
    }
    return db;
}

// Evaluated at each call rather than stored, because startable() may look on disk for the entry's
// TryExec program.
bool DesktopApplications::usable(const QString &id) const {
    const auto it = installed.constFind(id);
    return it != installed.cend() && it->entry.startable(setting.desktops);
}

// The id settles it without touching the disk. The program comparison also catches entries under
// other ids, and needs a known own path, since two empty paths would otherwise match.
bool DesktopApplications::isOwn(const DesktopEntry &entry) const {
    if (entry.id == setting.ownId)
        return true;
    return !setting.ownProgram.isEmpty() && programOf(entry) == setting.ownProgram;
}

// The first usable id in precedence order wins. An id that is not installed or cannot be started
// is passed over for the next in the same list, then for the lists after it.
std::optional<QString> DesktopApplications::defaultFor(const QStringList &types) const {
    for (const AppsList &list : lists)
        for (const QString &id : listedFor(list.defaults, types))
            if (usable(id))
                return id;
    return std::nullopt;
}

QStringList DesktopApplications::ordered(const QString &type) const {
    const QStringList types = namesOf(type);
    QStringList ids;
    const auto add = [this, &ids](const QString &id) {
        // The first place an id gets is kept, so the steps below must run from most to least
        // preferred.
        if (!ids.contains(id) && usable(id))
            ids << id;
    };
    // Added before any removal is looked at, so a removed association does not take the chosen
    // default away.
    if (const std::optional<QString> chosen = defaultFor(types))
        add(*chosen);
    // Each list's defaults and additions, except what a list before it removed; then the
    // entries that name the type themselves, except what a list of their folder or of one
    // before it removed.
    QSet<QString> removedSoFar;
    QHash<QString, int> removedFrom; // id: the first data folder whose entries lose it
    for (const AppsList &list : lists) {
        // A list's own removals are recorded only after this loop, so an id that one list both
        // adds and removes is kept, while lists after it can no longer add it.
        for (const QString &id : listedFor(list.defaults, types) + listedFor(list.added, types))
            if (!removedSoFar.contains(id))
                add(id);
        for (const QString &id : listedFor(list.removed, types)) {
            removedSoFar.insert(id);
            // Configuration lists have level -1, raised to 0 so that their removals reach the
            // entries of every data folder. Levels never fall along the lists, so the first
            // removal seen has the lowest level and need not be updated.
            if (!removedFrom.contains(id))
                removedFrom.insert(id, std::max(list.level, 0));
        }
    }
    for (int level = 0; level < levels; ++level) {
        QStringList own;
        for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
            if (it->level != level)
                continue;
            const QStringList &named = it->entry.mimeTypes;
            if (std::any_of(types.begin(), types.end(),
                            [&named](const QString &t) { return named.contains(t); }))
                own << it.key();
        }
        // The hash has no stable order; sorting by id gives the same result on each run.
        own.sort();
        for (const QString &id : std::as_const(own))
            if (removedFrom.value(id, levels) > level)
                add(id);
    }
    return ids;
}

QList<DesktopEntry> DesktopApplications::forType(const QString &type) const {
    QList<DesktopEntry> out;
    const QStringList ids = ordered(type);
    for (const QString &id : ids) {
        // Each id passed usable(), so it is installed and the lookup does not fall back to an
        // empty entry.
        const DesktopEntry &entry = installed.value(id).entry;
        if (!isOwn(entry))
            out << entry;
    }
    return out;
}

// Looks at the first of the merged order, which may come from an association when no default is
// set. A type without applications gives false.
bool DesktopApplications::defaultIsOwn(const QString &type) const {
    const QStringList ids = ordered(type);
    return !ids.isEmpty() && isOwn(installed.value(ids.first()).entry);
}

std::optional<DesktopEntry> DesktopApplications::application(const QString &id) const {
    if (!usable(id) || isOwn(installed.value(id).entry))
        return std::nullopt;
    return installed.value(id).entry;
}
