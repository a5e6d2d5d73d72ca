#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtGlobal>

#include <climits>
#include <memory>
#include <optional>

// The common kind of BMP file, decoded straight from its bytes: a Windows info header (40,
// 108 or 124 bytes), 1, 4, 8 or 24 bits per pixel (32 with the 40-byte header) with rows
// bottom-up or top-down, also cut short, or 4 and 8 bits run-length encoded bottom-up. The result
// is what Qt's reader makes of such a file, pixel for pixel, in a format at least as compact: 1 bit
// as Mono, 4 and 8 bits as Indexed8 with the file's colour table, 24 and 32 bits as BGR888; of a
// row cut short it keeps every pixel the file holds whole, where Qt's reader drops those of 4, 24
// and 32 bits. Every other file is left to Qt's reader, and so is a run-length encoded one whose
// codes leave pixels out or end early.
struct CommonBmp {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    bool runLength = false;
    QList<QRgb> colours; // the colour table of 1, 4 and 8 bits
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    qint64 pixelStart = 0;   // where the first stored row (or the codes) begin
    qint64 stride = 0;       // bytes per stored row
    qint64 codeBytes = 0;    // run-length codes: as many as the file holds, up to the most needed
    bool codesCut = false;   // the file holds more than the most codes the pixels need
    int rowsHeld = 0;        // rows: as many as the file holds whole, the others left blank
    qint64 partialBytes = 0; // what the file holds of the next row, where it ends in it

    // The bytes of pixels decoded, from pixelStart.
    qint64 pixelBytes() const { return runLength ? codeBytes : stride * rowsHeld + partialBytes; }
};

// The file header every BMP file begins with ("BM", sizes, the pixels' offset); the info
// header follows it.
constexpr qint64 BmpFileHeaderSize = 14;

// How much of a file's start commonBmpLayout() looks at: the file header, the largest info
// header and the largest colour table.
constexpr qint64 CommonBmpHeadSize = BmpFileHeaderSize + 124 + 256 * 4;

// The layout of a file of the common kind of fileSize bytes, given its first
// CommonBmpHeadSize bytes (the whole file when it is shorter); nothing for any other file.
std::optional<CommonBmp> commonBmpLayout(const QByteArray &head, qint64 fileSize);

// The size and format of an image a file is decoded into.
struct BmpCanvas {
    int width = 0;
    int height = 0;
    QImage::Format format = QImage::Format_Invalid;

    // The memory its pixels take.
    qint64 bytes() const;
};

// The canvas of the layout.
BmpCanvas commonBmpCanvas(const CommonBmp &layout);

// An image of the given size and format whose every pixel is zero: colour-table entry 0,
// opaque black without a table, transparent with alpha; null when there is no memory for it.
// The pixels a file does not give stay so, whoever decodes it. heldWith is kept as long as
// the image's memory is (the budget's claim for it).
QImage blankBmpImage(const BmpCanvas &canvas, const std::shared_ptr<const void> &heldWith = {});

// A blank image of the layout's size and format with its colour table, its pixels still to
// be decoded; null when there is no memory for it.
QImage commonBmpImage(const CommonBmp &layout, const std::shared_ptr<const void> &heldWith = {});
// Decodes count stored rows, the first of them stored row `first`, into image.
void decodeCommonBmpRows(const CommonBmp &layout, const uchar *rows, int first, int count,
                         QImage &image);
// Decodes the pixels the layout's partialBytes hold whole of the first stored row the file does
// not hold whole.
void decodeCommonBmpPartialRow(const CommonBmp &layout, const uchar *bytes, QImage &image);
// Decodes the layout's run-length codes into image; false when they leave a pixel out.
bool decodeCommonBmpRunLength(const CommonBmp &layout, const uchar *codes, QImage &image);

// The image of a whole file of the common kind held in bytes; null for any other file.
QImage decodeCommonBmp(const QByteArray &bytes);

// What Qt's reader is given of a file the decoder leaves to it, read as it reads the headers:
// the file's bytes up to `limit`, as far as its pixels can need (no reader of the file has to
// read further; for run-length codes, which may go on past every pixel, as far as the memory
// Qt's reader allows an image); then, for run-length codes that reach `zerosFrom` (the end of the
// colour table), `zeros` zero bytes, so that codes cut short end as though the rest of each row
// were left out, and Qt's reader never decodes a byte it could not read.
struct BmpFallbackBytes {
    qint64 limit = 0;
    qint64 zerosFrom = LLONG_MAX;
    qint64 zeros = 0;
};
BmpFallbackBytes bmpFallbackBytes(const QByteArray &head);

// The size and format Qt's reader decodes the file into: given a blank image of it
// (blankBmpImage), Qt's reader writes the pixels the file holds and leaves the others zero.
// Nothing where Qt's reader refuses the file for its headers or its size before decoding, and
// where it would decode pixels from what its headers do not hold.
std::optional<BmpCanvas> bmpReaderCanvas(const QByteArray &head);

// Bits per pixel as the file's info header states them, read as Qt's reader reads them; 0
// when the header is too short.
int bmpStoredBitDepth(const QByteArray &head);
