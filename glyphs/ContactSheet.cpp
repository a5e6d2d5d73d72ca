#include "glyphs/ContactSheet.h"

#include "controls/GraphicSpeedButton.h"
#include "errors/Error.h"
#include "errors/ReportText.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// A look for each image a strip may hold.
constexpr int Looks = GlyphStrip::MaxImages;

int leftOf(int look, int scale) {
    const int looks1 = ContactSheet::Gap + ContactSheet::NameWidth + ContactSheet::Gap;
    const int pitch1 = ContactSheet::Button + ContactSheet::Gap;
    if (scale == 1)
        return looks1 + look * pitch1;
    const int pitch2 = 2 * ContactSheet::Button + ContactSheet::Gap;
    return looks1 + Looks * pitch1 + ContactSheet::Gap + look * pitch2;
}

// Puts button in look: 0 up, 1 disabled, 2 held down, 3 latched down.
void setLook(GraphicSpeedButton &button, int look) {
    button.setEnabled(look != 1);
    button.setDown(look == 2);
    button.setGroupIndex(look == 3 ? 1 : 0);
    button.setLatched(look == 3);
}

} // namespace

ContactSheet::ContactSheet(const QString &path, qsizetype count, const QWidget *style,
                           const QBrush &background, const QColor &text)
    : ContactSheet(nullptr, path, count, style, background, text) {}

ContactSheet::ContactSheet(QIODevice &out, const QString &name, qsizetype count,
                           const QWidget *style, const QBrush &background, const QColor &text)
    : ContactSheet(&out, name, count, style, background, text) {}

ContactSheet::ContactSheet(QIODevice *out, const QString &path, qsizetype count,
                           const QWidget *style, const QBrush &background, const QColor &text)
    : out(out)
    , path(path)
    , count(count)
    , style(style)
    , background(background)
    , text(text)
    , band(sizeFor(0).width(), BandRows * RowHeight, QImage::Format_RGB32) {
    if (out && pageCount(count) > 1)
        throw Error(tr("%1: a sheet of %n glyph files is more than one page", nullptr, int(count))
                        .arg(path));
    startPage();
}

qsizetype ContactSheet::pageCount(qsizetype count) {
    return std::max<qsizetype>(1, (count + PageRows - 1) / PageRows);
}

QString ContactSheet::pageFile(const QString &path, qsizetype page, qsizetype pages) {
    if (pages <= 1)
        return path;
    const qsizetype nameAt = path.lastIndexOf(u'/') + 1;
    qsizetype suffixAt = path.lastIndexOf(u'.');
    if (suffixAt <= nameAt) // a name without a suffix, or a hidden file's
        suffixAt = path.size();
    const int digits = std::max(3, int(QString::number(pages).size()));
    return path.left(suffixAt) + QStringLiteral("-%1").arg(page + 1, digits, 10, QChar(u'0')) +
           path.mid(suffixAt);
}

QStringList ContactSheet::pageFiles(const QString &path, qsizetype count) {
    QStringList files;
    const qsizetype pages = pageCount(count);
    for (qsizetype page = 0; page < pages; ++page)
        files << pageFile(path, page, pages);
    return files;
}

QSize ContactSheet::sizeFor(qsizetype rows) {
    return {leftOf(Looks, 2), int(rows) * RowHeight};
}

QRect ContactSheet::lookRect(qsizetype row, int look, int scale) {
    const int top = int(row) * RowHeight + Gap / 2 + (scale == 1 ? Button / 2 : 0);
    return {leftOf(look, scale), top, scale * Button, scale * Button};
}

void ContactSheet::startPage() {
    pageTop = rows;
    pageRows = std::min<qsizetype>(PageRows, count - rows);
    const QSize size = sizeFor(pageRows);
    png.reset();
    if (out)
        png.emplace(*out, path, size.width(), size.height());
    else
        png.emplace(pageFile(path, page, pageCount(count)), size.width(), size.height());
}

void ContactSheet::add(const QString &name, const GlyphRead &read) {
    const qsizetype row = rows - pageTop; // on the page
    const int bandTop = int(row - bandFilled) * RowHeight;
    QPainter p(&band);
    p.translate(0, -bandTop);
    // The background lies as it would under the whole page, a checkerboard's squares too.
    p.setBrushOrigin(0, 0);
    const QRect rowRect(0, int(row) * RowHeight, band.width(), RowHeight);
    p.fillRect(rowRect, background);

    GraphicSpeedButton button;
    button.setGeometry(QRect(0, 0, Button, Button));
    QString label = name;
    if (read.failed) {
        label += QStringLiteral(": ") + reportText(read.error);
    } else if (!read.strip.isEmpty()) {
        const QSize size = read.strip.size();
        button.setStrip(read.strip);
        button.setNumGlyphs(size.width() / size.height());
    } else {
        button.setGlyph(read.glyph);
        if (read.glyph.height() > 0)
            button.setNumGlyphs(read.glyph.width() / read.glyph.height());
    }
    p.setPen(text);
    p.setFont(style->font());
    const QRect nameRect(Gap, rowRect.top(), NameWidth, RowHeight);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(label, Qt::ElideMiddle, NameWidth));
    for (int scale : {1, 2})
        for (int look = 0; look < Looks; ++look) {
            setLook(button, look);
            p.save();
            p.translate(lookRect(row, look, scale).topLeft());
            p.scale(scale, scale);
            button.paint(p, style, false);
            p.restore();
        }
    p.end();
    ++rows;
    ++bandFilled;
    const bool pageFull = rows - pageTop == pageRows;
    if (bandFilled == BandRows || pageFull)
        writeBand();
    if (pageFull && rows < count) {
        png->finish();
        ++page;
        startPage();
    }
}

void ContactSheet::writeBand() {
    png->write(band, bandFilled * RowHeight);
    bandFilled = 0;
}

void ContactSheet::finish() {
    if (bandFilled > 0)
        writeBand();
    png->finish();
}
