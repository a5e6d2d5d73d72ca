#pragma once

#include "shell/ShellRoots.h"

#include <QByteArray>
#include <QList>

// The desktop as the session sees it. The volumes and network shares come from the mount
// table alone: no mount is touched, so a share that does not answer cannot block a listing.
class SystemShellRoots : public ShellRoots {
public:
    QString documentsFolder() const override;
    QString desktopFolder() const override;
    QStringList volumes() const override;
    QStringList networkMounts() const override;
    // The desktop's virtual file system (gvfs) mounts its shares below one folder.
    QStringList networkShareFolders() const override;

    struct Mount {
        QString path;
        QString type;
    };
    // The entries of a mount table in the form of /proc/self/mountinfo, read by libmount's
    // own parser (escaped blanks and all); a line it cannot read is left out.
    static QList<Mount> parseMountInfo(const QByteArray &table);
    // A mount that is no volume of the user's: a file system the system counts as pseudo
    // (libmount), or one it mounts below its own folders. The root is always a volume.
    static bool isPseudo(const Mount &m);
    // A share: a network file system by the system's count, or WebDAV (davfs).
    static bool isNetwork(const Mount &m);
};
