#include "graphics/BmpDecoder.h"

#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr qint64 DataOffsetAt = 10;
constexpr qint64 InfoAt = BmpFileHeaderSize;
// Qt's reader refuses more pixels than this, whatever its allocation limit.
constexpr quint64 MaxPixels = quint64(16384) * 16384;

// Qt's reader takes the Windows info headers, of these sizes, for headers with 32-bit sizes.
bool isWindowsInfoSize(quint32 size) {
    return size == 40 || size == 64 || size == 108 || size == 124;
}

quint16 u16(const QByteArray &b, qint64 at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 i32(const QByteArray &b, qint64 at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}
qint16 i16(const QByteArray &b, qint64 at) {
    return qFromLittleEndian<qint16>(b.constData() + at);
}

// The info header as Qt's reader takes it: the Windows headers of 40, 64, 108 and 124 bytes
// hold 32-bit sizes; any other size is read as the old 12-byte header with 16-bit ones.
struct InfoHeader {
    quint32 size = 0;
    bool windows = false;
    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 compression = 0;
    qint32 dotsPerMeterX = 0;
    qint32 dotsPerMeterY = 0;
    quint32 coloursUsed = 0;
    quint32 alphaMask = 0; // of the newer headers
};

std::optional<InfoHeader> readInfoHeader(const QByteArray &head) {
    if (head.size() < InfoAt + 4)
        return {};
    InfoHeader info;
    info.size = u32(head, InfoAt);
    info.windows = isWindowsInfoSize(info.size);
    if (head.size() < InfoAt + (info.windows ? 40 : 12))
        return {};
    if (info.windows) {
        info.width = i32(head, 18);
        info.height = i32(head, 22);
        info.planes = u16(head, 26);
        info.bitCount = u16(head, 28);
        info.compression = u32(head, 30);
        info.dotsPerMeterX = i32(head, 38);
        info.dotsPerMeterY = i32(head, 42);
        info.coloursUsed = u32(head, 46);
        if (info.size >= 108 && head.size() >= 70)
            info.alphaMask = u32(head, 66);
    } else {
        info.width = i16(head, 18);
        info.height = i16(head, 20);
        info.planes = u16(head, 22);
        info.bitCount = u16(head, 24);
    }
    return info;
}

// Qt's reader counts four bytes a pixel against its allocation limit, whatever the depth.
bool withinAllocationLimit(qint64 width, qint64 height) {
    const qint64 limitMiB = QImageReader::allocationLimit();
    return limitMiB <= 0 || width * 4 * height <= limitMiB * 1024 * 1024;
}

bool isRunLength(const InfoHeader &info) {
    return info.windows && ((info.compression == 1 && info.bitCount == 8) ||
                            (info.compression == 2 && info.bitCount == 4));
}

QImage::Format formatFor(int bitCount) {
    switch (bitCount) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    case 8:
        return QImage::Format_Indexed8;
    default: // 24 and 32 bits, in the file's byte order; the fourth byte of 32 is no alpha
        return QImage::Format_BGR888;
    }
}

} // namespace

std::optional<CommonBmp> commonBmpLayout(const QByteArray &head, qint64 fileSize) {
    if (!head.startsWith("BM"))
        return {};
    const std::optional<InfoHeader> info = readInfoHeader(head);
    if (!info || (info->size != 40 && info->size != 108 && info->size != 124))
        return {};
    if (head.size() < InfoAt + qint64(info->size) || info->planes != 1)
        return {};
    const int bits = info->bitCount;
    const bool runLength =
        (info->compression == 1 && bits == 8) || (info->compression == 2 && bits == 4);
    // Qt's reader turns run-length encoded rows stored top-down upside down.
    if ((info->compression != 0 && !runLength) || (runLength && info->height < 0))
        return {};
    // A 32-bit file with a newer header may carry alpha: Qt's reader takes those.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && !(bits == 32 && info->size == 40))
        return {};
    if (info->width <= 0 || info->height == 0 || info->height == INT_MIN)
        return {};
    const qint64 rows = qAbs(info->height);
    if (quint64(info->width) * quint64(rows) > MaxPixels)
        return {};
    if (!withinAllocationLimit(info->width, rows))
        return {};

    CommonBmp layout;
    layout.width = int(info->width);
    layout.height = int(rows);
    layout.topDown = info->height < 0;
    layout.bitCount = bits;
    layout.runLength = runLength;
    layout.dotsPerMeterX = info->dotsPerMeterX;
    layout.dotsPerMeterY = info->dotsPerMeterY;

    qint64 tableEnd = InfoAt + info->size;
    if (bits <= 8) {
        const quint32 count = info->coloursUsed ? info->coloursUsed : 1u << bits;
        // One bit with any other number of colours is rare enough to leave to Qt's reader.
        if (count < 1 || count > 256 || (bits == 1 && count != 2))
            return {};
        if (head.size() < tableEnd + qint64(count) * 4)
            return {};
        // Written in place: appending one by one costs more than all the rest of the header.
        layout.colours.resize(count);
        QRgb *colour = layout.colours.data();
        const auto *c = reinterpret_cast<const uchar *>(head.constData()) + tableEnd;
        for (quint32 i = 0; i < count; ++i, c += 4)
            colour[i] = qRgb(c[2], c[1], c[0]);
        tableEnd += qint64(count) * 4;
    }

    // The pixels start at the file's offset when it lies past the colour table and within
    // the file; otherwise Qt's reader takes them from right after the table.
    const qint32 offset = i32(head, DataOffsetAt);
    layout.pixelStart = offset > tableEnd && offset <= fileSize ? offset : tableEnd;
    layout.stride = (info->width * bits + 31) / 32 * 4;
    const qint64 held = fileSize - layout.pixelStart;
    if (runLength) {
        // At their worst the codes take two bytes a pixel and an end of line a row.
        layout.codeBytes = std::min(held, (2 * info->width + 2) * rows + 2);
        layout.codesCut = layout.codeBytes < held;
        return layout.codeBytes > 0 ? std::optional(layout) : std::nullopt;
    }
    // Qt's reader refuses a file that ends with its headers and colour table. Of one cut short
    // in its rows, it takes the rows it holds whole, and of the next the pixels it holds whole
    // (Qt's reader only at 1 and 8 bits, which it reads straight into the image).
    if (fileSize <= tableEnd)
        return {};
    layout.rowsHeld = int(std::clamp<qint64>(held / layout.stride, 0, rows));
    if (layout.rowsHeld < rows)
        layout.partialBytes = std::max<qint64>(held, 0) - layout.rowsHeld * layout.stride;
    return layout;
}

qint64 BmpCanvas::bytes() const {
    const qint64 bpl = (qint64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    return bpl * height;
}

BmpCanvas commonBmpCanvas(const CommonBmp &layout) {
    return {layout.width, layout.height, formatFor(layout.bitCount)};
}

QImage blankBmpImage(const BmpCanvas &canvas, const std::shared_ptr<const void> &heldWith) {
    // Zeroed by calloc: the pages of a large image that nothing writes stay the system's
    // zero page, so that a file claiming far more pixels than it holds costs little memory.
    if (canvas.width <= 0 || canvas.height <= 0)
        return {};
    const qsizetype bpl =
        (qsizetype(canvas.width) * QImage::toPixelFormat(canvas.format).bitsPerPixel() + 31) / 32 *
        4;
    struct Memory {
        void *bits;
        std::shared_ptr<const void> heldWith;
    };
    void *const bits = std::calloc(size_t(canvas.height), size_t(bpl));
    if (!bits)
        return {};
    auto *memory = new (std::nothrow) Memory{bits, heldWith};
    if (!memory) {
        std::free(bits);
        return {};
    }
    QImage image(
        static_cast<uchar *>(bits), canvas.width, canvas.height, bpl, canvas.format,
        [](void *info) {
            auto *m = static_cast<Memory *>(info);
            std::free(m->bits);
            delete m;
        },
        memory);
    // Opaque black is 0xFF000000 here.
    if (canvas.format == QImage::Format_RGB32)
        image.fill(0xFF000000u);
    return image;
}

QImage commonBmpImage(const CommonBmp &layout, const std::shared_ptr<const void> &heldWith) {
    QImage image = blankBmpImage(commonBmpCanvas(layout), heldWith);
    if (image.isNull())
        return image;
    if (!layout.colours.isEmpty())
        image.setColorTable(layout.colours);
    image.setDotsPerMeterX(layout.dotsPerMeterX);
    image.setDotsPerMeterY(layout.dotsPerMeterY);
    return image;
}

namespace {

// Decodes the first `pixels` pixels of a stored row into line.
void decodeRow(const CommonBmp &layout, const uchar *row, uchar *line, int pixels) {
    switch (layout.bitCount) {
    case 1: // the bits Qt's reader keeps, which it may invert along with the table
        std::memcpy(line, row, size_t((pixels + 7) / 8));
        break;
    case 8:
        std::memcpy(line, row, size_t(pixels));
        break;
    case 24: // the file's byte order is BGR888's
        std::memcpy(line, row, size_t(pixels) * 3);
        break;
    case 4: {
        // Two pixels a byte, the high nibble first.
        int x = 0;
        for (const uchar *in = row; x + 1 < pixels; x += 2, ++in) {
            line[x] = *in >> 4;
            line[x + 1] = *in & 0x0F;
        }
        if (x < pixels)
            line[x] = row[x / 2] >> 4;
        break;
    }
    default:
        for (int x = 0; x < pixels; ++x)
            std::memcpy(line + 3 * x, row + 4 * x, 3);
        break;
    }
}

} // namespace

void decodeCommonBmpRows(const CommonBmp &layout, const uchar *rows, int first, int count,
                         QImage &image) {
    uchar *const bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    for (int r = first; r < first + count; ++r, rows += layout.stride) {
        const int y = layout.topDown ? r : layout.height - 1 - r;
        decodeRow(layout, rows, bits + y * bpl, layout.width);
    }
}

void decodeCommonBmpPartialRow(const CommonBmp &layout, const uchar *bytes, QImage &image) {
    const int r = layout.rowsHeld;
    const int y = layout.topDown ? r : layout.height - 1 - r;
    // The pixels whose bits the file holds whole; the rest of the row stays blank.
    const int pixels =
        int(std::min<qint64>(layout.partialBytes * 8 / layout.bitCount, layout.width));
    decodeRow(layout, bytes, image.scanLine(y), pixels);
}

bool decodeCommonBmpRunLength(const CommonBmp &layout, const uchar *codes, QImage &image) {
    // Qt's reader writes the rows bottom-up into the image's memory and clips a run only
    // at the end of the first row it wrote: a run past a row's end goes on into the rows
    // written before. The same memory and the same clipping give the same pixels.
    const int w = layout.width;
    const int h = layout.height;
    const bool nibbles = layout.bitCount == 4;
    uchar *const data = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    const uchar *const end = data + (h - 1) * bpl + w;
    const qint64 n = layout.codeBytes;
    qint64 at = 0;
    int x = 0;
    int y = 0;
    uchar *p = data + (h - 1) * bpl;
    // Lengths compared, not pointers: p + count may lie past the image's memory.
    const auto fits = [&](int count) { return int(std::min<qptrdiff>(count, end - p)); };
    // Where the codes end, the last row must be complete; codes cut short are Qt's reader's.
    const auto complete = [&] { return !layout.codesCut && y == h - 1 && x >= w; };
    while (y < h) {
        if (at >= n)
            return complete();
        const int b = codes[at++];
        if (b != 0) { // a run of one colour, or of two alternating nibbles
            if (at >= n)
                return false;
            const uchar c = codes[at++];
            const int count = fits(b);
            if (nibbles)
                for (int i = 0; i < count; ++i)
                    *p++ = i % 2 ? c & 0x0F : c >> 4;
            else
                p = std::fill_n(p, count, c);
            x += count;
            continue;
        }
        if (at >= n)
            return complete();
        const int code = codes[at++];
        if (code == 1) // end of the bitmap
            return y == h - 1 && x >= w;
        if (code == 0) { // end of the line
            if (x < w)
                return false;
            x = 0;
            if (++y < h)
                p = data + (h - y - 1) * bpl;
            continue;
        }
        if (code == 2) // a jump, over pixels the codes leave out
            return false;
        // Pixels as they are, padded to an even number of bytes.
        const int count = fits(code);
        const int bytes = nibbles ? (count + 1) / 2 : count;
        if (at + bytes > n)
            return false;
        for (int i = 0; i < count; ++i)
            *p++ = nibbles ? (i % 2 ? codes[at + i / 2] & 0x0F : codes[at + i / 2] >> 4)
                           : codes[at + i];
        at += bytes + bytes % 2;
        x += count;
    }
    return true;
}

QImage decodeCommonBmp(const QByteArray &bytes) {
    const std::optional<CommonBmp> layout = commonBmpLayout(bytes, bytes.size());
    if (!layout)
        return {};
    QImage image = commonBmpImage(*layout);
    if (image.isNull())
        return image;
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData()) + layout->pixelStart;
    if (layout->runLength)
        return decodeCommonBmpRunLength(*layout, pixels, image) ? image : QImage();
    decodeCommonBmpRows(*layout, pixels, 0, layout->rowsHeld, image);
    if (layout->partialBytes > 0)
        decodeCommonBmpPartialRow(*layout, pixels + layout->rowsHeld * layout->stride, image);
    return image;
}

BmpFallbackBytes bmpFallbackBytes(const QByteArray &head) {
    const std::optional<InfoHeader> info = readInfoHeader(head);
    if (!info)
        return {head.size()}; // the reader stops in the headers
    const qint64 w = qAbs(info->width);
    const qint64 h = qAbs(info->height);
    // Far more than any reader decodes: it refuses such a size before reading a pixel.
    if (w * h > (qint64(1) << 40))
        return {LLONG_MAX};
    // The colour table (or the colour masks) follow the info header; the pixels begin after
    // them, or at the file's offset, no later than here.
    const qint64 headers = InfoAt + qint64(info->size) + 16 + 256 * 4;
    const qint64 pixelsBy = std::max<qint64>(headers, i32(head, DataOffsetAt));
    if (!isRunLength(*info))
        return {pixelsBy + (w * info->bitCount + 31) / 32 * 4 * h};
    // Codes that write nothing (runs clipped at the end of the image, jumps that stay) may
    // follow one another without end, and Qt's reader reads on as long as the file goes: it
    // gets as many bytes of codes as it lets an image take.
    const qint64 limitMiB = QImageReader::allocationLimit();
    const qint64 codes = limitMiB > 0 ? limitMiB * 1024 * 1024 : LLONG_MAX - pixelsBy;
    // Past the end, the zeros finish an absolute run of up to 255 bytes and its padding,
    // then end each row left: Qt's reader stops there.
    const quint32 colours = info->coloursUsed ? info->coloursUsed : 1u << info->bitCount;
    const qint64 tableEnd = InfoAt + qint64(info->size) + qint64(colours) * 4;
    return {pixelsBy + codes, tableEnd, 256 + 2 * h};
}

std::optional<BmpCanvas> bmpReaderCanvas(const QByteArray &head) {
    const std::optional<InfoHeader> info = readInfoHeader(head);
    if (!info)
        return {};
    // Qt's reader takes a 32-bit file's colour masks from an info header of 108 bytes or more,
    // also from one it read as the old header, which holds none: its pixels would come from
    // memory the file never filled.
    if (!info->windows && info->size >= 108 && info->bitCount == 32)
        return {};
    const qint64 rows = qAbs(info->height);
    if (info->width <= 0 || rows == 0 || info->height == INT_MIN ||
        quint64(info->width) * quint64(rows) > MaxPixels ||
        !withinAllocationLimit(info->width, rows))
        return {};
    QImage::Format format = QImage::Format_RGB32;
    switch (info->bitCount) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 4:
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 16:
    case 24:
    case 32: {
        // Alpha as Qt's reader takes it: from the mask of a newer header, for bit fields or
        // for 32 bits with the usual mask.
        const bool alpha =
            info->compression == 3 ||
            (info->compression == 0 && info->bitCount == 32 && info->alphaMask == 0xFF000000u);
        if (alpha && info->alphaMask != 0)
            format = QImage::Format_ARGB32;
        break;
    }
    default:
        return {};
    }
    return BmpCanvas{int(info->width), int(rows), format};
}

int bmpStoredBitDepth(const QByteArray &head) {
    if (head.size() < InfoAt + 4)
        return 0;
    const qint64 at = isWindowsInfoSize(u32(head, InfoAt)) ? 28 : 24;
    if (head.size() < at + 2)
        return 0;
    return u16(head, at);
}
