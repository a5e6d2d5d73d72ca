#include "graphics/GlyphStrip.h"

#include "graphics/TransparentKey.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Columns or rows [from, to).
struct Range {
    int from = 0;
    int to = 0;
    int length() const { return to - from; }
};

// The part of an image `extent` pixels long that a face `face` long shows, the image centred
// on it (for rows, above a caption `below` high): in place and a pixel further on, with a
// pixel more before it for the emboss and one either side for a smaller face, which may
// centre the image a pixel apart.
Range shownPart(int extent, int face, int below) {
    const int at = GlyphStrip::centredAt(face, extent + below);
    return {std::max(0, -at - 2), std::min(extent, face - at + 1)};
}

// Where the images of every number of images are stored, one after the other.
constexpr int keyIndex(int index, int count) {
    return count * (count - 1) / 2 + index;
}
constexpr int ImageSlots = keyIndex(0, GlyphStrip::MaxImages + 1);

} // namespace

struct GlyphStrip::Part {
    struct Span {
        int from; // strip columns [from, to)
        int to;
        int at; // where they start in the kept image
    };
    QSize face;
    Range rows;
    QList<Span> spans;
    std::array<QRgb, ImageSlots> keys{}; // per number of images and image
};

GlyphStrip::GlyphStrip(const TBitmap &bitmap, QSize face, int caption) {
    if (bitmap.isEmpty())
        return;
    stripSize = bitmap.image.size();
    key = stripKey(bitmap.image, bitmap.bitDepth);
    const int width = stripSize.width();
    const int height = stripSize.height();

    // The columns shown of every image, whatever the number of images, merged.
    std::array<Range, ImageSlots> columns;
    int used = 0;
    for (int count = 1; count <= MaxImages; ++count) {
        const int w = width / count;
        const Range shown = shownPart(w, face.width(), 0);
        for (int i = 0; w > 0 && i < count; ++i)
            columns[used++] = {i * w + shown.from, i * w + shown.to};
    }
    std::sort(columns.begin(), columns.begin() + used,
              [](const Range &a, const Range &b) { return a.from < b.from; });
    std::array<Part::Span, ImageSlots> spans;
    int spanCount = 0;
    int keptWidth = 0;
    for (int c = 0; c < used; ++c) {
        Part::Span *last = spanCount > 0 ? &spans[spanCount - 1] : nullptr;
        if (last && columns[c].from <= last->to) {
            keptWidth += std::max(0, columns[c].to - last->to);
            last->to = std::max(last->to, columns[c].to);
        } else {
            spans[spanCount++] = {columns[c].from, columns[c].to, keptWidth};
            keptWidth += columns[c].length();
        }
    }
    const Range rows = shownPart(height, face.height(), caption);
    if (keptWidth == width && rows.length() == height) {
        keep(bitmap.image);
        return;
    }

    part = std::make_unique<Part>();
    part->face = face;
    part->rows = rows;
    part->spans = QList<Part::Span>(spans.begin(), spans.begin() + spanCount);
    for (int count = 1; count <= MaxImages; ++count)
        for (int i = 0, w = width / count; w > 0 && i < count; ++i)
            part->keys[keyIndex(i, count)] = cornerKey(bitmap.image, i * w);
    QImage parts(keptWidth, rows.length(), QImage::Format_RGB32);
    for (const Part::Span &s : std::as_const(part->spans)) {
        const QImage piece = bitmap.image.copy(s.from, rows.from, s.to - s.from, rows.length())
                                 .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < piece.height(); ++y)
            std::memcpy(parts.scanLine(y) + s.at * 4, piece.constScanLine(y),
                        size_t(piece.width()) * 4);
    }
    keep(parts);
}

GlyphStrip::GlyphStrip() = default;

GlyphStrip::GlyphStrip(const GlyphStrip &other)
    : kept(other.kept)
    , keptSize(other.keptSize)
    , keptStride(other.keptStride)
    , keptColours(other.keptColours)
    , keptFormat(other.keptFormat)
    , part(other.part ? std::make_unique<Part>(*other.part) : nullptr)
    , stripSize(other.stripSize)
    , key(other.key) {}

GlyphStrip &GlyphStrip::operator=(const GlyphStrip &other) {
    if (this != &other)
        *this = GlyphStrip(other);
    return *this;
}
GlyphStrip::GlyphStrip(GlyphStrip &&) noexcept = default;
GlyphStrip &GlyphStrip::operator=(GlyphStrip &&) noexcept = default;
GlyphStrip::~GlyphStrip() = default;

void GlyphStrip::keep(const QImage &image) {
    keptSize = image.size();
    keptStride = int(image.bytesPerLine());
    keptFormat = image.format();
    const QList<QRgb> table = image.colorTable();
    keptColours = int(table.size());
    const qsizetype rows = qsizetype(keptStride) * keptSize.height();
    kept = QByteArray(rows + qsizetype(keptColours) * 4, Qt::Uninitialized);
    std::memcpy(kept.data(), image.constBits(), size_t(rows));
    if (keptColours > 0)
        std::memcpy(kept.data() + rows, table.constData(), size_t(keptColours) * 4);
}

QImage GlyphStrip::keptPixels(const QRect &r) const {
    const auto *bytes = reinterpret_cast<const uchar *>(kept.constData());
    QImage piece;
    if (keptFormat == QImage::Format_Mono) {
        piece = QImage(bytes, keptSize.width(), keptSize.height(), keptStride, keptFormat).copy(r);
    } else {
        // Whole bytes a pixel: the part is the rows of the whole, from its first pixel on.
        const int depth = QImage::toPixelFormat(keptFormat).bitsPerPixel() / 8;
        piece = QImage(bytes + qsizetype(r.y()) * keptStride + r.x() * depth, r.width(), r.height(),
                       keptStride, keptFormat);
    }
    if (keptColours > 0) {
        const auto *table =
            reinterpret_cast<const QRgb *>(bytes + qsizetype(keptStride) * keptSize.height());
        piece.setColorTable(QList<QRgb>(table, table + keptColours));
    }
    // A strip's alpha is not drawn: the transparent colour stands for it.
    if (piece.hasAlphaChannel())
        piece = piece.convertToFormat(QImage::Format_RGB32);
    return piece.convertToFormat(QImage::Format_ARGB32);
}

GlyphStrip::Image GlyphStrip::image(int index, int count) const {
    Image out;
    const int w = stripSize.width() / count;
    if (isEmpty() || w == 0)
        return out;
    out.size = QSize(w, stripSize.height());
    if (!part) {
        out.pixels = keptPixels(QRect(index * w, 0, w, stripSize.height()));
        out.transparent = cornerKey(out.pixels);
        return out;
    }
    const Range shown = shownPart(w, part->face.width(), 0);
    const int from = index * w + shown.from;
    const auto span =
        std::find_if(part->spans.cbegin(), part->spans.cend(),
                     [from](const Part::Span &s) { return s.from <= from && from < s.to; });
    if (span == part->spans.cend())
        return out;
    out.pixels =
        keptPixels(QRect(span->at + from - span->from, 0, shown.length(), keptSize.height()));
    out.origin = QPoint(shown.from, part->rows.from);
    out.transparent = part->keys[keyIndex(index, count)];
    return out;
}
