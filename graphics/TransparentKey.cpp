#include "graphics/TransparentKey.h"

#include <utility>

namespace {

constexpr QRgb Opaque = 0xFF000000u;

} // namespace

QRgb cornerKey(const QImage &image, int left) {
    return image.pixel(left, image.height() - 1) | Opaque;
}

QRgb stripKey(const QImage &strip, int bitDepth) {
    return bitDepth == 1 ? qRgb(255, 255, 255) : cornerKey(strip);
}

QImage withoutColour(QImage image, QRgb key) {
    image.convertTo(QImage::Format_ARGB32);
    key |= Opaque;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | Opaque) == key)
                line[x] = 0;
    }
    return image;
}

QImage transparentByCorner(const QImage &image) {
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = cornerKey(out);
    return withoutColour(std::move(out), key);
}
