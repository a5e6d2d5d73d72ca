#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool setImmutable(const QString &path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool refusesNewFiles(const QString &dir) {
    QFile probe(dir + QStringLiteral("/probe-") + QUuid::createUuid().toString(QUuid::Id128));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        return false;
    }
    return true;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : dir(path) {
    ::chmod(QFile::encodeName(dir).constData(), 0555);
    if (::geteuid() == 0)
        immutable = setImmutable(dir, true);
    works = refusesNewFiles(dir);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (immutable)
        setImmutable(dir, false);
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}
