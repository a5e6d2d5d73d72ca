#include "platform/Bitmap.h"

#include "platform/Error.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype FileHeaderSize = 14;

// A file descriptor that closes itself.
class FileHandle {
public:
    explicit FileHandle(int fd)
        : fd(fd) {}
    ~FileHandle() {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const noexcept { return fd; }

private:
    int fd;
};

[[noreturn]] void raiseOpenError(const QString &path, int err) {
    // The system's reason reads as part of our sentence: without its final "." and blanks.
    QString reason = QString::fromLocal8Bit(std::strerror(err));
    while (!reason.isEmpty() && (reason.back() == u'.' || reason.back().isSpace()))
        reason.chop(1);
    throw Error(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason));
}

QByteArray readWholeFile(const QString &path) {
    // Non-blocking, so that a named pipe given a .bmp name cannot stall the program.
    FileHandle file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        raiseOpenError(path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        raiseOpenError(path, errno);
    if (S_ISDIR(info.st_mode))
        raiseOpenError(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("Bitmap ist ungültig"));

    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

// Bits per pixel as the file's info header states them; 0 when the header is too short.
int storedBitDepth(const QByteArray &bytes) {
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < FileHeaderSize + 4)
        return 0;
    const quint32 headerSize = qFromLittleEndian<quint32>(data + FileHeaderSize);
    // The old OS/2 header keeps 16-bit sizes, so its bit count sits further up.
    const qsizetype at = FileHeaderSize + (headerSize == 12 ? 10 : 14);
    if (bytes.size() < at + 2)
        return 0;
    return qFromLittleEndian<quint16>(data + at);
}

} // namespace

QColor TBitmap::transparentColor() const {
    if (isEmpty())
        return {};
    if (bitDepth == 1)
        return QColor(Qt::white);
    return QColor::fromRgb(image.pixel(0, image.height() - 1));
}

TBitmap LoadBitmap(const QString &path) {
    QByteArray bytes = readWholeFile(path);
    TBitmap bmp;
    if (bytes.isEmpty())
        return bmp;
    if (bytes.size() < FileHeaderSize)
        throw Error(QStringLiteral("Stream-Lesefehler"));
    if (!bytes.startsWith("BM"))
        throw Error(QStringLiteral("Bitmap ist ungültig"));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    bmp.image = reader.read();
    if (bmp.image.isNull())
        throw Error(QStringLiteral("Bitmap ist ungültig"));
    bmp.bitDepth = storedBitDepth(bytes);
    return bmp;
}

QImage transparentByCorner(const QImage &image) {
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}
