#include "graphics/PngStream.h"

#include "errors/Error.h"

#include <QCoreApplication>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

// The most bytes one IDAT chunk holds.
constexpr qsizetype ChunkBytes = 1 << 16;

QByteArray bigEndian(quint32 v) {
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

} // namespace

PngStream::PngStream(const QString &path, int width, int height)
    : ownFile(std::make_unique<QFile>(path))
    , out(ownFile.get())
    , name(path)
    , pictureWidth(width)
    , pictureHeight(height) {
    if (!ownFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(ownFile->errorString());
    begin();
}

PngStream::PngStream(QIODevice &out, const QString &name, int width, int height)
    : out(&out)
    , name(name)
    , pictureWidth(width)
    , pictureHeight(height) {
    begin();
}

void PngStream::begin() {
    if (out->write("\x89PNG\r\n\x1a\n", 8) != 8)
        fail(out->errorString());
    QByteArray header = bigEndian(quint32(pictureWidth)) + bigEndian(quint32(pictureHeight));
    // 8 bits, RGB, deflate, no filter, no interlace.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    chunk("IHDR", header);
    // The zlib stream's header: deflate with a 32 KiB window, fastest compression.
    chunk("IDAT", QByteArray("\x78\x01", 2));
}

PngStream::~PngStream() {
    // Bands still under way end on their own; their results are dropped.
    for (std::future<Deflated> &band : underWay)
        if (band.valid())
            band.wait();
}

void PngStream::fail(const QString &reason) const {
    throw Error(
        QCoreApplication::translate("PngStream", "%1: cannot be written (%2)").arg(name, reason));
}

void PngStream::chunk(const char type[4], const QByteArray &data) {
    QByteArray bytes = bigEndian(quint32(data.size()));
    bytes.append(type, 4).append(data);
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData() + 4),
              uInt(bytes.size() - 4));
    bytes += bigEndian(quint32(crc));
    if (out->write(bytes) != bytes.size())
        fail(out->errorString());
}

PngStream::Deflated PngStream::deflateBand(QByteArray filtered, bool last) {
    Deflated band;
    band.length = filtered.size();
    band.adler = quint32(adler32(adler32(0, nullptr, 0),
                                 reinterpret_cast<const Bytef *>(filtered.constData()),
                                 uInt(filtered.size())));
    z_stream s{};
    // Raw deflate at the fastest level. The default strategy's matches also find what repeats
    // along a row and from one row to the next (the background between the buttons, a
    // button's face), which runs of one byte alone do not: a third to half fewer bytes.
    if (deflateInit2(&s, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    band.bytes.resize(qsizetype(deflateBound(&s, uLong(filtered.size()))) + 16);
    s.next_in = reinterpret_cast<Bytef *>(filtered.data());
    s.avail_in = uInt(filtered.size());
    s.next_out = reinterpret_cast<Bytef *>(band.bytes.data());
    s.avail_out = uInt(band.bytes.size());
    // A full flush ends the band on a byte boundary, and the next band needs nothing of it;
    // the last band ends the stream.
    const int result = deflate(&s, last ? Z_FINISH : Z_FULL_FLUSH);
    band.ok = last ? result == Z_STREAM_END : result == Z_OK && s.avail_in == 0;
    band.bytes.resize(band.bytes.size() - qsizetype(s.avail_out));
    deflateEnd(&s);
    return band;
}

void PngStream::queue(QByteArray filtered, bool last) {
    if (underWay.size() >= InFlight)
        writeOldest();
    try {
        underWay.push_back(
            std::async(std::launch::async, &PngStream::deflateBand, std::move(filtered), last));
    } catch (const std::system_error &) {
        // Without a thread, here.
        std::promise<Deflated> done;
        done.set_value(deflateBand(std::move(filtered), last));
        underWay.push_back(done.get_future());
    }
}

void PngStream::writeOldest() {
    const Deflated band = underWay.front().get();
    underWay.pop_front();
    if (!band.ok)
        fail(QStringLiteral("zlib"));
    for (qsizetype at = 0; at < band.bytes.size(); at += ChunkBytes)
        chunk("IDAT", band.bytes.mid(at, ChunkBytes));
    adler = quint32(adler32_combine(adler, band.adler, band.length));
}

void PngStream::write(const QImage &band, int rows) {
    const int width = std::min(band.width(), pictureWidth);
    const int count = std::min({rows, band.height(), pictureHeight - rowsWritten});
    if (count <= 0)
        return;
    const qsizetype rowBytes = 1 + qsizetype(pictureWidth) * 3;
    QByteArray filtered(rowBytes * count, '\0'); // each row's filter byte 0: none
    for (int y = 0; y < count; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        uchar *out = reinterpret_cast<uchar *>(filtered.data()) + y * rowBytes + 1;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = uchar(qRed(in[x]));
            out[1] = uchar(qGreen(in[x]));
            out[2] = uchar(qBlue(in[x]));
        }
    }
    rowsWritten += count;
    queue(std::move(filtered), false);
}

void PngStream::finish() {
    // The rows still missing, black, and the stream's end.
    const qsizetype rowBytes = 1 + qsizetype(pictureWidth) * 3;
    queue(QByteArray(rowBytes * (pictureHeight - rowsWritten), '\0'), true);
    rowsWritten = pictureHeight;
    while (!underWay.empty())
        writeOldest();
    chunk("IDAT", bigEndian(adler));
    chunk("IEND", {});
    // A stream of another's, such as standard output, stays open: only its buffer is written.
    if (ownFile) {
        if (!ownFile->flush())
            fail(ownFile->errorString());
        ownFile->close();
    } else if (auto *file = qobject_cast<QFileDevice *>(out); file && !file->flush()) {
        fail(file->errorString());
    }
}
