#include "platform/SystemShellRoots.h"

#include "platform/SpecialFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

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
    return ShellSpecialFolder(Csidl::Personal);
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
    static const QSet<QString> pseudoTypes = {QStringLiteral("proc"),
                                              QStringLiteral("sysfs"),
                                              QStringLiteral("devtmpfs"),
                                              QStringLiteral("devpts"),
                                              QStringLiteral("tmpfs"),
                                              QStringLiteral("cgroup"),
                                              QStringLiteral("cgroup2"),
                                              QStringLiteral("securityfs"),
                                              QStringLiteral("pstore"),
                                              QStringLiteral("bpf"),
                                              QStringLiteral("debugfs"),
                                              QStringLiteral("tracefs"),
                                              QStringLiteral("mqueue"),
                                              QStringLiteral("hugetlbfs"),
                                              QStringLiteral("configfs"),
                                              QStringLiteral("fusectl"),
                                              QStringLiteral("autofs"),
                                              QStringLiteral("binfmt_misc"),
                                              QStringLiteral("rpc_pipefs"),
                                              QStringLiteral("nsfs"),
                                              QStringLiteral("efivarfs"),
                                              QStringLiteral("selinuxfs"),
                                              QStringLiteral("ramfs"),
                                              QStringLiteral("squashfs"),
                                              QStringLiteral("fuse.gvfsd-fuse"),
                                              QStringLiteral("fuse.portal")};
    if (m.path == QLatin1String("/"))
        return false;
    if (pseudoTypes.contains(m.type))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"})
        if (isSameOrBelow(m.path, QLatin1String(system)))
            return !isSameOrBelow(m.path, QStringLiteral("/run/media"));
    return false;
}

bool SystemShellRoots::isNetwork(const Mount &m) {
    static const QSet<QString> networkTypes = {
        QStringLiteral("cifs"),  QStringLiteral("smb3"),       QStringLiteral("smbfs"),
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("fuse.sshfs"),
        QStringLiteral("davfs"), QStringLiteral("fuse.davfs"), QStringLiteral("fuse.davfs2")};
    return networkTypes.contains(m.type);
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
