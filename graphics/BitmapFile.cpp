#include "graphics/BitmapFile.h"

#include "errors/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void raiseOpenError(const QByteArray &rawPath, int err) {
    const QString path = QFile::decodeName(rawPath);
    // The system's reason reads as part of our sentence: without its final "." and blanks.
    QString reason = QString::fromLocal8Bit(std::strerror(err));
    while (!reason.isEmpty() && (reason.back() == u'.' || reason.back().isSpace()))
        reason.chop(1);
    throw Error(QCoreApplication::translate("Bitmap", "Datei %1 kann nicht geöffnet werden. %2")
                    .arg(path, reason));
}

} // namespace

BitmapFile::BitmapFile(const QString &path, FileReader reader)
    : BitmapFile(QFile::encodeName(path), std::move(reader)) {}

BitmapFile::BitmapFile(const QByteArray &rawPath, FileReader reader)
    : rawPath(rawPath)
    , reader(std::move(reader)) {
    // Non-blocking, so that opening a named pipe cannot wait for a writer.
    fd = ::open(rawPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        raiseOpenError(rawPath, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        raiseOpenError(rawPath, err);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        raiseOpenError(rawPath, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(QCoreApplication::translate("Bitmap", "Bitmap ist ungültig"));
    }
    fileSize = qint64(info.st_size);
}

BitmapFile::BitmapFile(Held contents)
    : held(std::move(contents.bytes))
    , fileSize(held.size()) {}

BitmapFile::~BitmapFile() {
    if (fd >= 0)
        ::close(fd);
}

QByteArray BitmapFile::read(qint64 pos, qint64 length) const {
    length = std::clamp<qint64>(fileSize - pos, 0, length);
    if (fd < 0)
        return held.mid(pos, length);
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 got = 0;
    while (got < length) {
        char *const into = bytes.data() + got;
        const auto n = size_t(length - got);
        const auto at = off_t(pos + got);
        const ssize_t read = reader ? reader(fd, into, n, at) : ::pread(fd, into, n, at);
        if (read < 0 && errno == EINTR)
            continue;
        // An error is no end of the file: what was read so far is not the file.
        if (read < 0)
            raiseOpenError(rawPath, errno);
        if (read == 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

BitmapFileDevice::BitmapFileDevice(const BitmapFile &file, const QByteArray &head, qint64 limit,
                                   qint64 zerosFrom, qint64 zeros)
    : file(file)
    , limit(std::min(limit, file.size()))
    , zerosFrom(zerosFrom)
    , zeros(zeros)
    , block(head) {
    // Unbuffered: pos() is then where readData() reads, and the blocks are our own.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool BitmapFileDevice::seek(qint64 pos) {
    // As in a buffer holding the whole file: no position past its end.
    if (pos > size())
        return false;
    return QIODevice::seek(pos);
}

qint64 BitmapFileDevice::readData(char *data, qint64 maxSize) {
    // All that is asked for, as far as the file and the limit go: a reader takes a short
    // read for the end of the file.
    qint64 from = pos();
    qint64 done = 0;
    while (done < maxSize && from < limit) {
        if (from < blockStart || from >= blockStart + block.size()) {
            blockStart = from;
            try {
                block =
                    file.read(from, std::min(std::max(maxSize - done, BlockSize), limit - from));
            } catch (...) {
                // Kept for the caller; to the reader, the data end here.
                failed = std::current_exception();
                block.clear();
                limit = from;
                return done > 0 ? done : -1;
            }
            if (block.isEmpty()) {
                // The file got shorter than it was: it ends here.
                limit = from;
                break;
            }
        }
        const qint64 n =
            std::min(maxSize - done, std::min(blockStart + block.size(), limit) - from);
        std::memcpy(data + done, block.constData() + (from - blockStart), size_t(n));
        done += n;
        from += n;
    }
    if (limit >= zerosFrom && from >= limit) {
        const qint64 n = std::clamp<qint64>(limit + zeros - from, 0, maxSize - done);
        std::memset(data + done, 0, size_t(n));
        done += n;
    }
    return done;
}
