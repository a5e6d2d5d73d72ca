#include "support/TinyFileSystem.h"

#include <QByteArray>
#include <QFile>

#include <sys/mount.h>

TinyFileSystem::TinyFileSystem(const QString &folder, int kilobytes)
    : dir(folder) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    mounted =
        ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0;
}

TinyFileSystem::~TinyFileSystem() {
    if (mounted)
        ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
}
