#include "support/BmpWriter.h"

#include "support/LittleEndian.h"

#include <QFile>
#include <QHash>

using LittleEndian::put16;
using LittleEndian::put32;

namespace {

// One row of colour indices in run-length codes of 4 or 8 bits: runs as a count and the
// index (for 4 bits two alternating indices in a byte), stretches of three or more different
// ones as they are, padded to an even number of bytes; then an end of line.
QByteArray runLengthRow(const QList<int> &row, int bitDepth) {
    const qsizetype period = bitDepth == 4 ? 2 : 1;
    QByteArray out;
    qsizetype x = 0;
    while (x < row.size()) {
        qsizetype run = 1;
        while (x + run < row.size() && run < 255 && row[x + run] == row[x + run % period])
            ++run;
        qsizetype plain = 0;
        while (x + plain < row.size() && plain < 255 &&
               (x + plain + 1 >= row.size() || row[x + plain + 1] != row[x + plain]))
            ++plain;
        if (run == 1 && plain >= 3) {
            out += char(0);
            out += char(plain);
            QByteArray bytes;
            for (qsizetype i = 0; i < plain; ++i) {
                const int v = row[x + i];
                if (bitDepth == 8)
                    bytes += char(v);
                else if (i % 2 == 0)
                    bytes += char(v << 4);
                else
                    bytes.back() = char(bytes.back() | v);
            }
            if (bytes.size() % 2)
                bytes += char(0);
            out += bytes;
            x += plain;
        } else {
            out += char(run);
            out += char(bitDepth == 8 ? row[x] : row[x] << 4 | row[x + (run > 1 ? 1 : 0)]);
            x += run;
        }
    }
    out += QByteArray("\0\0", 2);
    return out;
}

// The header fields a fixture chooses; the rest follow from them.
struct Header {
    int width;
    int height; // negative: rows top-down
    int bitDepth;
    quint32 compression;
    int infoSize;
    int gap; // unused bytes between the colour table and the pixels
};

QByteArray fileBytes(const Header &header, const QList<QRgb> &table, const QByteArray &pixels) {
    const quint32 tableBytes = quint32(table.size()) * 4;
    const quint32 offset = 14 + quint32(header.infoSize) + tableBytes + quint32(header.gap);
    QByteArray out;
    out += "BM";
    put32(out, offset + quint32(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, quint32(header.infoSize));
    put32(out, quint32(header.width));
    put32(out, quint32(header.height));
    put16(out, 1);
    put16(out, quint16(header.bitDepth));
    put32(out, header.compression);
    put32(out, quint32(pixels.size()));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, quint32(table.size()));
    put32(out, 0);
    if (header.infoSize >= 108) {
        // The colour masks of 16 and 32 bits (none here), then the sRGB colour space.
        for (int i = 0; i < 4; ++i)
            put32(out, 0);
        out += "BGRs";
        out += QByteArray(header.infoSize - 40 - 20, '\0');
    }
    for (QRgb c : table) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    out += QByteArray(header.gap, '\x55');
    out += pixels;
    return out;
}

} // namespace

namespace BmpWriter {

QByteArray encode(const QImage &source, int bitDepth, const Layout &layout) {
    if (bitDepth != 1 && bitDepth != 4 && bitDepth != 8 && bitDepth != 24 && bitDepth != 32)
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const bool indexed = bitDepth <= 8;

    QList<QRgb> table;
    QHash<QRgb, int> index;
    if (indexed) {
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                if (!index.contains(c)) {
                    index.insert(c, int(table.size()));
                    table << c;
                }
            }
        if (table.size() > (1 << bitDepth))
            return {};
        while (table.size() < (1 << bitDepth))
            table << qRgb(0, 0, 0);
        if (layout.colours > 0)
            table.resize(qMin<qsizetype>(layout.colours, table.size()));
    }

    const bool runLength = layout.runLength && (bitDepth == 4 || bitDepth == 8);
    const int stride = ((w * bitDepth + 31) / 32) * 4;
    QByteArray pixels;
    pixels.reserve(qsizetype(stride) * h);
    for (int stored = 0; stored < h; ++stored) {
        const int y = layout.topDown ? stored : h - 1 - stored;
        if (runLength) {
            QList<int> indices;
            for (int x = 0; x < w; ++x)
                indices << index.value(image.pixel(x, y) | 0xFF000000u);
            pixels += runLengthRow(indices, bitDepth);
            continue;
        }
        QByteArray row(stride, '\0');
        auto *r = reinterpret_cast<uchar *>(row.data());
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            if (indexed) {
                const int i = index.value(c);
                const int bit = x * bitDepth;
                const int shift = 8 - bitDepth - bit % 8;
                r[bit / 8] |= uchar(i << shift);
            } else {
                uchar *p = r + x * (bitDepth / 8);
                p[0] = uchar(qBlue(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qRed(c));
            }
        }
        pixels += row;
    }

    return fileBytes({w, layout.topDown ? -h : h, bitDepth,
                      quint32(runLength ? (bitDepth == 8 ? 1 : 2) : 0), layout.infoSize,
                      layout.gap},
                     table, pixels);
}

QByteArray runLengthFile(int bitDepth, int width, int height, const QList<QRgb> &table,
                         const QByteArray &codes) {
    return fileBytes({width, height, bitDepth, quint32(bitDepth == 8 ? 1 : 2), 40, 0}, table,
                     codes);
}

bool write(const QString &path, const QImage &image, int bitDepth) {
    const QByteArray bytes = encode(image, bitDepth);
    if (bytes.isEmpty())
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray otherLayout(int infoSize, int bitDepth, bool bitFields, int pixels) {
    constexpr int Width = 5, Height = 4;
    const bool windows = infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124;
    QByteArray info;
    put32(info, quint32(infoSize));
    if (windows) {
        put32(info, Width);
        put32(info, Height);
        put16(info, 1);
        put16(info, quint16(bitDepth));
        put32(info, bitFields ? 3 : 0);
    } else {
        put16(info, Width);
        put16(info, Height);
        put16(info, 1);
        put16(info, quint16(bitDepth));
    }
    info = info.leftJustified(infoSize, '\0', true);
    QByteArray masks;
    if (bitFields && windows) {
        const bool wide = bitDepth == 32;
        put32(masks, wide ? 0xFF0000u : 0xF800u);
        put32(masks, wide ? 0xFF00u : 0x7E0u);
        put32(masks, wide ? 0xFFu : 0x1Fu);
    }
    const int stride = (Width * bitDepth + 31) / 32 * 4;
    QByteArray rows(stride * Height, '\0');
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = char(i * 37 + 11);
    if (pixels >= 0)
        rows.truncate(pixels);
    const int offset = 14 + infoSize + int(masks.size());
    QByteArray file("BM");
    put32(file, quint32(offset + rows.size()));
    put32(file, 0);
    put32(file, quint32(offset));
    return file + info + masks + rows;
}

QImage filled(int width, int height, const QColor &colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage strip(int count, int w, int h, const std::function<QColor(int, int, int)> &pixel) {
    QImage image(count * w, h, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(i * w + x, y, pixel(i, x, y).rgb());
    return image;
}

} // namespace BmpWriter
