#include "glyphs/GlyphCheck.h"

#include "controls/GraphicSpeedButton.h"
#include "errors/ReportText.h"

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
    const QRgb key = strip.pixel(left, strip.height() - 1);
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
    return (images.size() == 1 ? GlyphCheck::tr("image %1") : GlyphCheck::tr("images %1"))
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace

QList<GlyphFinding> GlyphCheck::findingsOf(const QString &name, const GlyphRead &read) {
    QList<GlyphFinding> found;
    const auto add = [&](const QString &finding, const QString &detail) {
        found.append({name, finding, detail});
    };
    if (read.failed) {
        add(tr("not readable"), reportText(read.error));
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
        add(tr("width not a multiple of the height"),
            left == 1 ? tr("%1 × %2: 1 column at the right shown by no look").arg(w).arg(h)
            : left > 1
                ? tr("%1 × %2: %3 columns at the right shown by no look").arg(w).arg(h).arg(left)
                : tr("%1 × %2: images of %3 × %2").arg(w).arg(h).arg(cut.width));
    }
    if (w / h > 4)
        add(tr("more than four images"), tr("%1 images; the button shows %2 of %3 × %4")
                                             .arg(w / h)
                                             .arg(cut.count)
                                             .arg(cut.width)
                                             .arg(h));
    if (cut.count >= 2 && sameImages(strip, cut.width, 0, 1))
        add(tr("disabled image identical to the up image"), tr("images 1 and 2 are the same"));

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
        add(tr("nothing transparent"),
            tr("%1: the colour of the bottom-left pixel appears nowhere else")
                .arg(imageList(opaque)));
    if (!blank.isEmpty())
        add(tr("nothing shown"),
            tr("%1: all of the colour of the bottom-left pixel").arg(imageList(blank)));
    return found;
}

int GlyphCheck::commonHeight(const std::vector<int> &heights) {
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
            all.append({f.name, tr("height differs from most files"),
                        tr("%1 pixels high; most files are %2").arg(f.height).arg(common)});
    }
    return all;
}
