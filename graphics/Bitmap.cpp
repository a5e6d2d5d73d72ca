#include "graphics/Bitmap.h"

#include "errors/Error.h"
#include "graphics/BitmapFile.h"
#include "graphics/BmpDecoder.h"
#include "graphics/PixelBudget.h"
#include "graphics/TransparentKey.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace {

// What is read first: the headers and, for a glyph strip, every pixel with them.
constexpr qint64 HeadSize = 16 * 1024;
// Rows are read in parts of about this size, so that a large file is not held twice.
constexpr qint64 RowChunk = 256 * 1024;

[[noreturn]] void raiseInvalid() {
    throw Error(QCoreApplication::translate("Bitmap", "Bitmap ist ungültig"));
}

using HeldWith = std::shared_ptr<const void>;

// The bytes read of a file's pixels at a time: all of them when they came with the head.
qint64 readingBytes(const QByteArray &head, const CommonBmp &layout) {
    if (layout.pixelStart + layout.pixelBytes() <= head.size())
        return 0;
    if (layout.runLength)
        return layout.codeBytes;
    return std::min(layout.pixelBytes(), std::max(RowChunk, layout.stride) + layout.partialBytes);
}

// Room for one 32-bit copy of an image, which the check judges and strips are cut from; none
// for one in that format already, whose copy shares its pixels.
qint64 copyRoom(const BmpCanvas &canvas) {
    return canvas.format == QImage::Format_RGB32 ? 0 : 4 * qint64(canvas.width) * canvas.height;
}

// The most memory decoding the file takes, by the decoder or by Qt's reader: its image, room
// for a copy of it, and what is read of it at a time.
qint64 decodingMemory(const QByteArray &head, qint64 fileSize) {
    qint64 most = 0;
    if (const std::optional<CommonBmp> layout = commonBmpLayout(head, fileSize)) {
        const BmpCanvas canvas = commonBmpCanvas(*layout);
        most = canvas.bytes() + copyRoom(canvas) + readingBytes(head, *layout);
    }
    if (const std::optional<BmpCanvas> canvas = bmpReaderCanvas(head)) {
        // Qt's reader reads a row at a time, through blocks of the device's.
        const qint64 reading = 2 * canvas->bytes() / canvas->height + BitmapFileDevice::BlockSize;
        most = std::max(most, canvas->bytes() + copyRoom(*canvas) + reading);
    }
    return most;
}

QImage decodeCommon(const BitmapFile &file, const QByteArray &head, const CommonBmp &layout,
                    const HeldWith &held) {
    QImage image = commonBmpImage(layout, held);
    if (image.isNull())
        return image;
    const auto *inHead = reinterpret_cast<const uchar *>(head.constData()) + layout.pixelStart;
    const bool allInHead = layout.pixelStart + layout.pixelBytes() <= head.size();
    if (layout.runLength) {
        const QByteArray codes =
            allInHead ? QByteArray() : file.read(layout.pixelStart, layout.codeBytes);
        if (!allInHead && codes.size() < layout.codeBytes)
            return {};
        const auto *read = reinterpret_cast<const uchar *>(codes.constData());
        return decodeCommonBmpRunLength(layout, allInHead ? inHead : read, image) ? image
                                                                                  : QImage();
    }
    if (allInHead) {
        decodeCommonBmpRows(layout, inHead, 0, layout.rowsHeld, image);
        if (layout.partialBytes > 0)
            decodeCommonBmpPartialRow(layout, inHead + layout.rowsHeld * layout.stride, image);
        return image;
    }
    const int chunkRows = int(std::clamp<qint64>(RowChunk / layout.stride, 1, layout.height));
    for (int first = 0; first < layout.rowsHeld; first += chunkRows) {
        const int count = std::min(chunkRows, layout.rowsHeld - first);
        const QByteArray rows =
            file.read(layout.pixelStart + first * layout.stride, count * layout.stride);
        // The file got shorter than it was: read it as Qt reads a short file.
        if (rows.size() < count * layout.stride)
            return {};
        decodeCommonBmpRows(layout, reinterpret_cast<const uchar *>(rows.constData()), first, count,
                            image);
    }
    if (layout.partialBytes > 0) {
        const QByteArray rest =
            file.read(layout.pixelStart + layout.rowsHeld * layout.stride, layout.partialBytes);
        if (rest.size() < layout.partialBytes)
            return {};
        decodeCommonBmpPartialRow(layout, reinterpret_cast<const uchar *>(rest.constData()), image);
    }
    return image;
}

// Qt's reader leaves unset what the file does not give (pixels that run-length codes skip,
// rows past a file's end), and decodes into the image handed to it when that has the size
// and format it would make: it gets a blank one, so that every such pixel is zero, and the
// bytes it reads past the end of codes cut short are zero too.
QImage readWithQt(const BitmapFile &file, const QByteArray &head, const HeldWith &held) {
    const std::optional<BmpCanvas> canvas = bmpReaderCanvas(head);
    if (!canvas)
        return {};
    QImage image = blankBmpImage(*canvas, held);
    if (image.isNull())
        return image;
    const BmpFallbackBytes bytes = bmpFallbackBytes(head);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uchar *const canvas = image.constBits();
        BitmapFileDevice device(file, head, bytes.limit, bytes.zerosFrom, bytes.zeros);
        QImageReader reader(&device, "bmp");
        const bool read = reader.read(&image);
        if (device.failure())
            std::rethrow_exception(device.failure());
        if (!read)
            return {};
        if (image.constBits() == canvas)
            return image;
        // Qt's reader made an image of its own, in a format the canvas did not foresee: read
        // again, into a blank image of that format.
        image = blankBmpImage({image.width(), image.height(), image.format()}, held);
        if (image.isNull())
            return image;
    }
    return {};
}

QImage readImage(const BitmapFile &file, const QByteArray &head, const HeldWith &held) {
    if (const std::optional<CommonBmp> layout = commonBmpLayout(head, file.size())) {
        QImage image = decodeCommon(file, head, *layout, held);
        if (!image.isNull())
            return image;
    }
    return readWithQt(file, head, held);
}

TBitmap loadFrom(const BitmapFile &file, const LoadOptions &options) {
    TBitmap bmp;
    if (file.size() == 0)
        return bmp;
    try {
        const QByteArray head = file.read(0, std::min(file.size(), HeadSize));
        if (head.size() < BmpFileHeaderSize)
            throw Error(QCoreApplication::translate("Bitmap", "Stream-Lesefehler"));
        if (!head.startsWith("BM"))
            raiseInvalid();
        // The pixels' memory is claimed before it is taken, and given back with it.
        HeldWith held;
        if (const qint64 memory = options.budget ? decodingMemory(head, file.size()) : 0;
            memory > 0) {
            PixelBudget::Claim claim = options.budget->claim(memory, options.stop);
            // Given up while it waited for room: the read is no longer wanted.
            if (!claim.granted())
                return bmp;
            held = std::make_shared<PixelBudget::Claim>(std::move(claim));
        }
        bmp.image = readImage(file, head, held);
        if (bmp.image.isNull())
            raiseInvalid();
        bmp.bitDepth = bmpStoredBitDepth(head);
    } catch (const std::bad_alloc &) {
        // A file that needs more memory than there is, is not a bitmap this program can show.
        raiseInvalid();
    }
    return bmp;
}

} // namespace

QColor TBitmap::transparentColor() const {
    if (isEmpty())
        return {};
    return QColor::fromRgb(stripKey(image, bitDepth));
}

TBitmap LoadBitmap(const QString &path, const LoadOptions &options) {
    return loadBitmapRaw(QFile::encodeName(path), options);
}

TBitmap loadBitmapRaw(const QByteArray &rawPath, const LoadOptions &options) {
    const BitmapFile file(rawPath, options.reader);
    return loadFrom(file, options);
}

TBitmap loadBitmapHeld(const QByteArray &bytes) {
    const BitmapFile file(BitmapFile::Held{bytes});
    return loadFrom(file, {});
}
