#include "fuzz/ScratchFile.h"

#include <QDir>
#include <QFile>

ScratchFile::ScratchFile(const QString &name, QByteArrayView bytes)
    : dir(QDir::tempPath() + QStringLiteral("/mosaikon-fuzz-XXXXXX")) {
    if (!dir.isValid())
        return;
    file = dir.filePath(name);
    QFile out(file);
    written =
        out.open(QIODevice::WriteOnly) && out.write(bytes.data(), bytes.size()) == bytes.size();
}
