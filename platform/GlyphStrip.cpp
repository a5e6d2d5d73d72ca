#include "platform/GlyphStrip.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int MaxImages = 4;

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
    const int at = (face - extent - below + 1) / 2;
    return {std::max(0, -at - 2), std::min(extent, face - at + 1)};
}

constexpr int keyIndex(int index, int count) {
    return count * (count - 1) / 2 + index;
}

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
    std::array<QRgb, keyIndex(0, MaxImages + 1)> keys{}; // per number of images and image
};

GlyphStrip::GlyphStrip(const TBitmap &bitmap, QSize face, int caption) {
    if (bitmap.isEmpty())
        return;
    stripSize = bitmap.image.size();
    stripKey = bitmap.transparentColor().rgb();
    const int width = stripSize.width();
    const int height = stripSize.height();

    QList<Range> columns;
    for (int count = 1; count <= MaxImages; ++count) {
        const int w = width / count;
        const Range shown = shownPart(w, face.width(), 0);
        for (int i = 0; w > 0 && i < count; ++i)
            columns.append({i * w + shown.from, i * w + shown.to});
    }
    std::sort(columns.begin(), columns.end(),
              [](const Range &a, const Range &b) { return a.from < b.from; });
    QList<Part::Span> spans;
    for (const Range &c : std::as_const(columns)) {
        if (!spans.isEmpty() && c.from <= spans.last().to)
            spans.last().to = std::max(spans.last().to, c.to);
        else
            spans.append({c.from, c.to, 0});
    }
    const Range rows = shownPart(height, face.height(), caption);
    if (spans.size() == 1 && spans.first().from == 0 && spans.first().to == width &&
        rows.from == 0 && rows.to == height) {
        kept = bitmap.image;
        return;
    }

    part = std::make_unique<Part>();
    part->face = face;
    part->rows = rows;
    int at = 0;
    for (Part::Span &s : spans) {
        s.at = at;
        at += s.to - s.from;
    }
    part->spans = spans;
    for (int count = 1; count <= MaxImages; ++count)
        for (int i = 0, w = width / count; w > 0 && i < count; ++i)
            part->keys[keyIndex(i, count)] = bitmap.image.copy(i * w, height - 1, 1, 1)
                                                 .convertToFormat(QImage::Format_RGB32)
                                                 .pixel(0, 0);
    kept = QImage(at, rows.length(), QImage::Format_RGB32);
    for (const Part::Span &s : std::as_const(spans)) {
        const QImage piece = bitmap.image.copy(s.from, rows.from, s.to - s.from, rows.length())
                                 .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < piece.height(); ++y)
            std::memcpy(kept.scanLine(y) + s.at * 4, piece.constScanLine(y),
                        size_t(piece.width()) * 4);
    }
}

GlyphStrip::GlyphStrip() = default;
GlyphStrip::GlyphStrip(GlyphStrip &&) noexcept = default;
GlyphStrip &GlyphStrip::operator=(GlyphStrip &&) noexcept = default;
GlyphStrip::~GlyphStrip() = default;

GlyphStrip::Image GlyphStrip::image(int index, int count) const {
    Image out;
    const int w = stripSize.width() / count;
    if (isEmpty() || w == 0)
        return out;
    out.size = QSize(w, stripSize.height());
    if (!part) {
        out.pixels =
            kept.copy(index * w, 0, w, stripSize.height()).convertToFormat(QImage::Format_RGB32);
        out.transparent = out.pixels.pixel(0, stripSize.height() - 1);
        return out;
    }
    const Range shown = shownPart(w, part->face.width(), 0);
    const int from = index * w + shown.from;
    const auto span =
        std::find_if(part->spans.cbegin(), part->spans.cend(),
                     [from](const Part::Span &s) { return s.from <= from && from < s.to; });
    if (span == part->spans.cend())
        return out;
    out.pixels = kept.copy(span->at + from - span->from, 0, shown.length(), kept.height());
    out.origin = QPoint(shown.from, part->rows.from);
    out.transparent = part->keys[keyIndex(index, count)];
    return out;
}
