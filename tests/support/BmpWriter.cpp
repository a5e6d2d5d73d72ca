#include "support/BmpWriter.h"

#include "support/LittleEndian.h"

#include <QFile>
#include <QHash>

using LittleEndian::put16;
using LittleEndian::put32;

namespace BmpWriter {

QByteArray encode(const QImage &source, int bitDepth) {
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
    }

    const int stride = ((w * bitDepth + 31) / 32) * 4;
    QByteArray pixels;
    pixels.reserve(qsizetype(stride) * h);
    for (int y = h - 1; y >= 0; --y) {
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

    const quint32 tableBytes = quint32(table.size()) * 4;
    const quint32 offset = 14 + 40 + tableBytes;
    QByteArray out;
    out += "BM";
    put32(out, offset + quint32(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h));
    put16(out, 1);
    put16(out, quint16(bitDepth));
    put32(out, 0); // no compression
    put32(out, quint32(pixels.size()));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, indexed ? quint32(table.size()) : 0);
    put32(out, 0);
    for (QRgb c : std::as_const(table)) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    out += pixels;
    return out;
}

bool write(const QString &path, const QImage &image, int bitDepth) {
    const QByteArray bytes = encode(image, bitDepth);
    if (bytes.isEmpty())
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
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
