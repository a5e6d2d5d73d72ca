#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

// One input of a fuzz target as a file of the given name, in a folder of its own below the
// temporary folder (TMPDIR) that goes with the object. scripts/fuzz.sh points TMPDIR at
// /dev/shm, so that runs of millions of inputs stay in memory.
class ScratchFile {
public:
    ScratchFile(const QString &name, QByteArrayView bytes);

    bool isValid() const noexcept { return written; }
    const QString &path() const noexcept { return file; }
    QString folder() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QString file;
    bool written = false;
};
