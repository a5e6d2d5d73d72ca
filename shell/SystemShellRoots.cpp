#include "shell/SystemShellRoots.h"

#include "shell/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <libmount.h>

#include <cstdio>
#include <memory>

namespace {

struct TableRelease {
    void operator()(libmnt_table *table) const { mnt_unref_table(table); }
};
struct IterRelease {
    void operator()(libmnt_iter *iter) const { mnt_free_iter(iter); }
};
struct StreamClose {
    void operator()(FILE *f) const { std::fclose(f); }
};
using MountTable = std::unique_ptr<libmnt_table, TableRelease>;

// libmount tells the table's format from its first line; a line it cannot read is left out.
QList<SystemShellRoots::Mount> mountsIn(libmnt_table *table) {
    QList<SystemShellRoots::Mount> mounts;
    const std::unique_ptr<libmnt_iter, IterRelease> iter(mnt_new_iter(MNT_ITER_FORWARD));
    if (!iter)
        return mounts;
    libmnt_fs *fs = nullptr;
    while (mnt_table_next_fs(table, iter.get(), &fs) == 0) {
        const char *target = mnt_fs_get_target(fs);
        const char *type = mnt_fs_get_fstype(fs);
        if (target && type)
            mounts.append({QFile::decodeName(target), QString::fromUtf8(type)});
    }
    return mounts;
}

// Read from the kernel's own table, which no mount that does not answer can hold up.
QList<SystemShellRoots::Mount> mountTable() {
    const MountTable table(mnt_new_table());
    if (!table || mnt_table_parse_file(table.get(), "/proc/self/mountinfo") != 0)
        return {};
    return mountsIn(table.get());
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
    if (table.isEmpty())
        return {};
    const std::unique_ptr<FILE, StreamClose> stream(
        fmemopen(const_cast<char *>(table.constData()), size_t(table.size()), "r"));
    const MountTable parsed(mnt_new_table());
    if (!stream || !parsed || mnt_table_parse_stream(parsed.get(), stream.get(), "mountinfo") != 0)
        return {};
    return mountsIn(parsed.get());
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
