#include "platform/PngStream.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

// The bytes a chunk is sent out in at most: one IDAT chunk each.
constexpr qsizetype ChunkBytes = 1 << 16;

QByteArray bigEndian(quint32 v) {
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

} // namespace

struct PngStream::Deflate {
    z_stream stream{};
    QByteArray out = QByteArray(ChunkBytes, Qt::Uninitialized);
};

PngStream::PngStream(const QString &path, int width, int height)
    : file(path)
    , pictureWidth(width)
    , pictureHeight(height)
    , z(std::make_unique<Deflate>()) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(file.errorString());
    // Fast over quality: a sheet is mostly runs of one colour, which RLE catches.
    if (deflateInit2(&z->stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        fail(QStringLiteral("zlib"));
    if (file.write("\x89PNG\r\n\x1a\n", 8) != 8)
        fail(file.errorString());
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header +=
        QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    chunk("IHDR", header);
}

PngStream::~PngStream() {
    deflateEnd(&z->stream);
}

void PngStream::fail(const QString &reason) const {
    throw Error(QCoreApplication::translate("PngStream", "%1: cannot be written (%2)")
                    .arg(file.fileName(), reason));
}

void PngStream::chunk(const char type[4], const QByteArray &data) {
    QByteArray bytes = bigEndian(quint32(data.size()));
    bytes.append(type, 4).append(data);
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData() + 4),
              uInt(bytes.size() - 4));
    bytes += bigEndian(quint32(crc));
    if (file.write(bytes) != bytes.size())
        fail(file.errorString());
}

void PngStream::deflateRow(const uchar *filtered, qsizetype size, bool last) {
    z_stream &s = z->stream;
    s.next_in = const_cast<Bytef *>(filtered);
    s.avail_in = uInt(size);
    do {
        s.next_out = reinterpret_cast<Bytef *>(z->out.data());
        s.avail_out = uInt(z->out.size());
        const int result = deflate(&s, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR)
            fail(QStringLiteral("zlib"));
        const qsizetype produced = z->out.size() - qsizetype(s.avail_out);
        if (produced > 0)
            chunk("IDAT", z->out.left(produced));
    } while (s.avail_out == 0 || (last && s.avail_in > 0));
}

void PngStream::write(const QImage &band, int rows) {
    // A row at a time from the band's own pixels: no second copy of the band.
    QByteArray row(1 + qsizetype(pictureWidth) * 3, '\0'); // filter byte 0: none
    const int width = std::min(band.width(), pictureWidth);
    const int last = std::min(rows, band.height());
    for (int y = 0; y < last && rowsWritten < pictureHeight; ++y, ++rowsWritten) {
        const QRgb *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        uchar *out = reinterpret_cast<uchar *>(row.data()) + 1;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = uchar(qRed(in[x]));
            out[1] = uchar(qGreen(in[x]));
            out[2] = uchar(qBlue(in[x]));
        }
        deflateRow(reinterpret_cast<const uchar *>(row.constData()), row.size(), false);
    }
}

void PngStream::finish() {
    const QByteArray black(1 + qsizetype(pictureWidth) * 3, '\0');
    for (; rowsWritten < pictureHeight; ++rowsWritten)
        deflateRow(reinterpret_cast<const uchar *>(black.constData()), black.size(), false);
    deflateRow(nullptr, 0, true);
    chunk("IEND", {});
    if (!file.flush())
        fail(file.errorString());
    file.close();
}
