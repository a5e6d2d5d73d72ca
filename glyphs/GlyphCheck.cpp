#include "glyphs/GlyphCheck.h"

#include "controls/GraphicSpeedButton.h"
#include "errors/ReportText.h"
#include "graphics/GlyphStrip.h"
#include "graphics/TransparentKey.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <map>

namespace {

// The images of a strip as a board button cuts them: how many, and how wide each is.
struct Cut {
    int count = 1;
    int width = 0;
};

Cut cutOf(const QImage &strip) {
    Cut cut;
    cut.count = GraphicSpeedButton::numGlyphsFor(strip.width() / strip.height(), 1);
    cut.width = strip.width() / cut.count;
    return cut;
}

bool sameImages(const QImage &strip, int width, int a, int b) {
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(strip.constScanLine(y));
        if (!std::equal(row + a * width, row + (a + 1) * width, row + b * width))
            return false;
    }
    return true;
}

// How many pixels of image index have the colour of its bottom-left pixel.
qsizetype pixelsOfCorner(const QImage &strip, int width, int index) {
    const int left = index * width;
    const QRgb key = cornerKey(strip, left);
    qsizetype n = 0;
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(strip.constScanLine(y)) + left;
        n += std::count(row, row + width, key);
    }
    return n;
}

QString imageList(const QList<int> &images) {
    QStringList numbers;
    for (const int i : images)
        numbers << QString::number(i);
    return GlyphCheck::tr("image(s) %1", nullptr, int(images.size()))
        .arg(numbers.join(QStringLiteral(", ")));
}

// What is wrong with one file on its own.
QList<GlyphFinding> findingsOf(const QString &name, const GlyphRead &read) {
    QList<GlyphFinding> found;
    const auto add = [&](FindingKind kind, const QString &detail) {
        found.append({name, findingText(kind), detail});
    };
    if (read.failed) {
        add(FindingKind::NotReadable, reportText(read.error));
        return found;
    }
    if (read.glyph.isEmpty())
        return found; // an empty file: its height of 0 is judged with the folder's
    // Colours compare without the alpha a 32-bit file may carry: the button draws opaque.
    const QImage strip = read.glyph.image.convertToFormat(QImage::Format_RGB32);
    const int w = strip.width();
    const int h = strip.height();
    const Cut cut = cutOf(strip);

    if (w % h != 0) {
        const int left = w - cut.count * cut.width;
        add(FindingKind::WidthNotMultipleOfHeight,
            left > 0 ? GlyphCheck::tr("%1 × %2: %n column(s) at the right shown by no look",
                                      nullptr, left)
                           .arg(w)
                           .arg(h)
                     : GlyphCheck::tr("%1 × %2: images of %3 × %2").arg(w).arg(h).arg(cut.width));
    }
    if (w / h > GlyphStrip::MaxImages)
        add(FindingKind::MoreThanFourImages,
            GlyphCheck::tr("%n image(s); the button shows %1 of %2 × %3", nullptr, w / h)
                .arg(cut.count)
                .arg(cut.width)
                .arg(h));
    if (cut.count >= 2 && sameImages(strip, cut.width, 0, 1))
        add(FindingKind::DisabledLikeUp, GlyphCheck::tr("images 1 and 2 are the same"));

    QList<int> opaque;
    QList<int> blank;
    const qsizetype pixels = qsizetype(cut.width) * h;
    for (int i = 0; i < cut.count; ++i) {
        const qsizetype n = pixelsOfCorner(strip, cut.width, i);
        if (n == pixels)
            blank << i + 1;
        else if (n == 1)
            opaque << i + 1;
    }
    if (!opaque.isEmpty())
        add(FindingKind::NothingTransparent,
            GlyphCheck::tr("%1: the colour of the bottom-left pixel appears nowhere else")
                .arg(imageList(opaque)));
    if (!blank.isEmpty())
        add(FindingKind::NothingShown,
            GlyphCheck::tr("%1: all of the colour of the bottom-left pixel").arg(imageList(blank)));
    return found;
}

// The height most of heights have, the first of them met on a tie; -1 for none.
int commonHeight(const std::vector<int> &heights) {
    std::map<int, qsizetype> counts;
    for (const int h : heights)
        ++counts[h];
    int common = -1;
    qsizetype most = 0;
    for (const int h : heights) {
        const qsizetype n = counts[h];
        if (n > most) {
            most = n;
            common = h;
        }
    }
    return common;
}

} // namespace

void GlyphCheck::judgeOnReadingThread(const QString &name, GlyphRead &read) {
    read.findings = findingsOf(name, read);
    read.size = read.glyph.image.size();
    read.glyph = TBitmap();
}

void GlyphCheck::add(const QString &name, const GlyphRead &read) {
    const bool judged = !read.failed && read.glyph.isEmpty();
    files.push_back({name,
                     read.failed ? -1
                     : judged    ? read.size.height()
                                 : read.glyph.height(),
                     judged ? read.findings : findingsOf(name, read)});
}

QList<GlyphFinding> GlyphCheck::findings() const {
    std::vector<int> heights;
    heights.reserve(files.size());
    for (const File &f : files)
        if (f.height >= 0)
            heights.push_back(f.height);
    const int common = commonHeight(heights);

    QList<GlyphFinding> all;
    for (const File &f : files) {
        all.append(f.own);
        if (f.height >= 0 && f.height != common)
            all.append({f.name, findingText(FindingKind::HeightDiffers),
                        tr("%n pixel(s) high; most files are %1", nullptr, f.height).arg(common)});
    }
    return all;
}
