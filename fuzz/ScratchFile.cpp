#include "fuzz/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString scratchTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    const QFileInfo info(shm);
    return (info.isDir() && info.isWritable() ? shm : QDir::tempPath()) +
           QStringLiteral("/mosaikon-fuzz-XXXXXX");
}

} // namespace

ScratchFile::ScratchFile(const QString &name, QByteArrayView bytes)
    : dir(scratchTemplate()) {
    if (!dir.isValid())
        return;
    file = dir.filePath(name);
    QFile out(file);
    written =
        out.open(QIODevice::WriteOnly) && out.write(bytes.data(), bytes.size()) == bytes.size();
}
