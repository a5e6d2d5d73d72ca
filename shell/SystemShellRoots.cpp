#include "shell/SystemShellRoots.h"

#include "shell/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <libmount.h>

namespace {

QString unescapeMountField(const QByteArray &field) {
    // The kernel writes space, tab, newline and backslash as three octal digits.
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

QList<SystemShellRoots::Mount> mountTable() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SystemShellRoots::parseMountInfo(file.readAll());
}

} // namespace

QString SystemShellRoots::documentsFolder() const {
    return GetSpecialFolderPath(Csidl::Personal);
}

QString SystemShellRoots::desktopFolder() const {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? QDir::cleanPath(desktop) : QString();
}

QList<SystemShellRoots::Mount> SystemShellRoots::parseMountInfo(const QByteArray &table) {
    QList<Mount> mounts;
    const QList<QByteArray> lines = table.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || dash < 5 || dash + 1 >= fields.size())
            continue;
        mounts.append({unescapeMountField(fields[4]), QString::fromUtf8(fields[dash + 1])});
    }
    return mounts;
}

bool SystemShellRoots::isPseudo(const Mount &m) {
    if (m.path == QLatin1String("/"))
        return false;
    // The system's own list of file systems without storage of their own (proc, tmpfs,
    // overlay, ...), as mount and findmnt use it.
    if (mnt_fstype_is_pseudofs(QFile::encodeName(m.type).constData()))
        return true;
    // What the system mounts for itself below these folders is no volume of the user's,
    // whatever its type: snaps' images, the document portal, a session's runtime folder.
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"})
        if (isSameOrBelow(m.path, QLatin1String(system)))
            return !isSameOrBelow(m.path, QStringLiteral("/run/media"));
    return false;
}

bool SystemShellRoots::isNetwork(const Mount &m) {
    // WebDAV mounted through davfs2 is a share too, though the system's list has no entry
    // for it.
    static const QSet<QString> davTypes = {QStringLiteral("davfs"), QStringLiteral("fuse.davfs"),
                                           QStringLiteral("fuse.davfs2")};
    return davTypes.contains(m.type) ||
           mnt_fstype_is_netfs(QFile::encodeName(m.type).constData()) != 0;
}

QStringList SystemShellRoots::volumes() const {
    QStringList paths{QStringLiteral("/")};
    const QList<Mount> mounts = mountTable();
    for (const Mount &m : mounts)
        if (!isPseudo(m) && !paths.contains(m.path))
            paths.append(m.path);
    return paths;
}

QStringList SystemShellRoots::networkMounts() const {
    QStringList paths;
    const QList<Mount> mounts = mountTable();
    for (const Mount &m : mounts)
        if (isNetwork(m) && !paths.contains(m.path))
            paths.append(m.path);
    return paths;
}

QStringList SystemShellRoots::networkShareFolders() const {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return {runtime + QStringLiteral("/gvfs")};
}
