#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// Writes BMP files for fixtures: any size, 1, 4, 8, 24 or 32 bits per pixel, with the
// pixels given. For 1, 4 and 8 bits the colour table holds the image's colours in the
// order they first appear (bottom row first, as the file stores them), padded with black.
namespace BmpWriter {

// How a file is laid out, beyond its depth: rows top-down (a negative height), the size of
// the info header (40, or 108 and 124 for the newer ones), how many entries the colour table
// of 1, 4 and 8 bits holds (0: as many as the depth allows; fewer leave the image's later
// colours without an entry), unused bytes between the colour table and the pixels, and
// run-length encoding of 4 and 8 bits.
struct Layout {
    bool topDown = false;
    int infoSize = 40;
    int colours = 0;
    int gap = 0;
    bool runLength = false;
};

// The bytes of a BMP file holding image; empty when the image has more colours than the
// depth can hold or the depth is not one of 1, 4, 8, 24, 32.
QByteArray encode(const QImage &image, int bitDepth, const Layout &layout = {});
bool write(const QString &path, const QImage &image, int bitDepth = 24);

// The bytes of a run-length encoded file of 4 or 8 bits, width x height, bottom-up, with the
// colour table given and the codes as they stand, however well or badly they describe the
// pixels.
QByteArray runLengthFile(int bitDepth, int width, int height, const QList<QRgb> &table,
                         const QByteArray &codes);

// The bytes of a file of 5 x 4 pixels at 16, 24 or 32 bits of a layout the loader leaves to
// Qt's reader, for its info header of infoSize bytes: a Windows header of 40, 64, 108 or 124
// bytes with 32-bit fields (and bit-field masks when asked for), any other size read as the
// old header with 16-bit fields. Its pixels are cut short after `pixels` bytes when that is
// not negative.
QByteArray otherLayout(int infoSize, int bitDepth, bool bitFields, int pixels = -1);

// An image of the given size filled with one colour.
QImage filled(int width, int height, const QColor &colour);
// A strip of count images of w x h side by side; pixel(i, x, y) gives the colour of pixel
// (x, y) of image i (0-based).
QImage strip(int count, int w, int h, const std::function<QColor(int i, int x, int y)> &pixel);

} // namespace BmpWriter
