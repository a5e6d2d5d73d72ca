#include "glyphs/ContactSheet.h"

#include "controls/GraphicSpeedButton.h"
#include "widgets/Application.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int Looks = 4;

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
    : png(path, sizeFor(count).width(), sizeFor(count).height())
    , style(style)
    , background(background)
    , text(text)
    , band(sizeFor(count).width(), BandRows * RowHeight, QImage::Format_RGB32) {}

QSize ContactSheet::sizeFor(qsizetype count) {
    return {leftOf(Looks, 2), int(count) * RowHeight};
}

QRect ContactSheet::lookRect(qsizetype row, int look, int scale) {
    const int top = int(row) * RowHeight + Gap / 2 + (scale == 1 ? Button / 2 : 0);
    return {leftOf(look, scale), top, scale * Button, scale * Button};
}

void ContactSheet::add(const QString &name, const GlyphRead &read) {
    const int bandTop = int(rows - bandFilled) * RowHeight;
    QPainter p(&band);
    p.translate(0, -bandTop);
    // The background lies as it would under the whole picture, a checkerboard's squares too.
    p.setBrushOrigin(0, 0);
    const QRect rowRect(0, int(rows) * RowHeight, band.width(), RowHeight);
    p.fillRect(rowRect, background);

    GraphicSpeedButton button;
    button.setGeometry(QRect(0, 0, Button, Button));
    QString label = name;
    if (read.failed) {
        label += QStringLiteral(": ") + TApplication::reportText(read.error);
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
            p.translate(lookRect(rows, look, scale).topLeft());
            p.scale(scale, scale);
            button.paint(p, style, false);
            p.restore();
        }
    p.end();
    ++rows;
    if (++bandFilled == BandRows)
        writeBand();
}

void ContactSheet::writeBand() {
    png.write(band, bandFilled * RowHeight);
    bandFilled = 0;
}

void ContactSheet::finish() {
    if (bandFilled > 0)
        writeBand();
    png.finish();
}
