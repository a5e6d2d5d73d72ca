#include "platform/SpeedButton.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolTip>
#include <qdrawutil.h>

namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Grey = 0xFF808080u;

// A single image's disabled look: its black pixels in the highlight colour one pixel right
// and down, then in the shadow colour in place, on the face colour; the rest is left out.
QImage embossed(const QImage &image, QRgb face, QRgb highlight, QRgb shadow) {
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(face);
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == Black)
                out.setPixel(x + 1, y + 1, highlight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == Black)
                out.setPixel(x, y, shadow);
    return out;
}

// The disabled image of a strip: white to highlight, grey to shadow, the strip's transparent
// colour to the face colour; each pixel is judged by its own colour, the last rule winning.
QImage remapped(const QImage &image, QRgb transparent, QRgb face, QRgb highlight, QRgb shadow) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb was = line[x] | 0xFF000000u;
            QRgb c = was;
            if (was == White)
                c = highlight;
            if (was == Grey)
                c = shadow;
            if (was == transparent)
                c = face;
            line[x] = c;
        }
    }
    return out;
}

QBrush checkerboard(const QColor &a, const QColor &b) {
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, a.rgb());
    tile.setPixel(1, 1, a.rgb());
    tile.setPixel(1, 0, b.rgb());
    tile.setPixel(0, 1, b.rgb());
    return QBrush(tile);
}

} // namespace

TSpeedButton::TSpeedButton(QWidget *parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Repaint on entering and leaving, for the hot look.
    setAttribute(Qt::WA_Hover);
    // QAbstractButton calls nextCheckState() on each click only when checkable.
    setCheckable(true);
}

void TSpeedButton::setGlyph(const TBitmap &glyph) {
    strip = glyph;
    forgetGlyphs();
    rgbStrip = QImage();
    update();
}

void TSpeedButton::setGlyph(const QImage &glyph) {
    setGlyph(TBitmap{glyph, glyph.depth()});
}

void TSpeedButton::setNumGlyphs(int n) {
    const int low = n & 0xFF;
    if (low == 0)
        return;
    const int count = low > 4 ? 4 : low;
    if (count == glyphCount)
        return;
    glyphCount = count;
    forgetGlyphs();
    update();
}

void TSpeedButton::setGroupIndex(int index) {
    group = index;
    if (group == 0) {
        setDown(false);
    } else if (latched && parentWidget()) {
        // Joining a group: the others of the new group come up.
        latched = false;
        setDown(true);
    }
}

void TSpeedButton::setAllowAllUp(bool allow) {
    allUp = allow;
}

void TSpeedButton::setDown(bool down) {
    if (group == 0)
        down = false;
    if (down == latched)
        return;
    latched = down;
    if (latched && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (TSpeedButton *other : siblings)
            if (other != this && other->group == group)
                other->setDown(false);
    }
    update();
}

void TSpeedButton::setFlat(bool flat) {
    isFlat = flat;
    update();
}

void TSpeedButton::setLook(Look look) {
    frameLook = look;
    update();
}

QSize TSpeedButton::sizeHint() const {
    return {26, 26};
}

void TSpeedButton::nextCheckState() {
    // The click's handler runs after this and sees the new state.
    if (group == 0)
        return;
    if (!latched)
        setDown(true);
    else if (allUp)
        setDown(false);
}

void TSpeedButton::changeEvent(QEvent *event) {
    // The disabled look is made of palette colours.
    if (event->type() == QEvent::PaletteChange) {
        glyphReady[Disabled] = false;
        glyphs[Disabled] = QImage();
    }
    QAbstractButton::changeEvent(event);
}

void TSpeedButton::forgetGlyphs() {
    glyphReady.fill(false);
    glyphs.fill(QImage());
}

TSpeedButton::GlyphState TSpeedButton::glyphState() const {
    if (!isEnabled())
        return Disabled;
    if (latched)
        return Latched;
    if (isDown())
        return Held;
    return Up;
}

QImage TSpeedButton::stripImage(int index) const {
    if (rgbStrip.isNull())
        rgbStrip = strip.image.convertToFormat(QImage::Format_RGB32);
    const int w = strip.width() / glyphCount;
    return rgbStrip.copy(index * w, 0, w, strip.height());
}

QImage TSpeedButton::makeGlyph(GlyphState state) const {
    if (strip.isEmpty() || strip.width() / glyphCount == 0)
        return {};
    switch (state) {
    case Up:
        break;
    case Held:
        if (glyphCount >= 3)
            return transparentByCorner(stripImage(2));
        break;
    case Latched:
        if (glyphCount >= 4)
            return transparentByCorner(stripImage(3));
        break;
    case Disabled: {
        const QRgb face = palette().color(QPalette::Active, QPalette::Button).rgb();
        const QRgb highlight = palette().color(QPalette::Active, QPalette::Light).rgb();
        const QRgb shadow = palette().color(QPalette::Active, QPalette::Dark).rgb();
        if (glyphCount == 1)
            return transparentByCorner(embossed(stripImage(0), face, highlight, shadow));
        return transparentByCorner(
            remapped(stripImage(1), strip.transparentColor().rgb(), face, highlight, shadow));
    }
    case StateCount:
        break;
    }
    return transparentByCorner(stripImage(0));
}

const QImage &TSpeedButton::glyphFor(GlyphState state) const {
    if (!glyphReady[state]) {
        glyphs[state] = makeGlyph(state);
        glyphReady[state] = true;
    }
    return glyphs[state];
}

QRect TSpeedButton::faceRect() const {
    if (isFlat || frameLook == Look::Classic) {
        const int frame = isFlat ? 1 : 2;
        return rect().adjusted(frame, frame, -frame, -frame);
    }
    QStyleOptionButton opt;
    opt.initFrom(this);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
}

QRect TSpeedButton::paintFrame(QPainter &p, GlyphState state) const {
    const bool pressed = state == Held || state == Latched;
    const bool hot = state != Disabled && underMouse();
    const QPalette &pal = palette();
    const QRect face = faceRect();

    if (frameLook == Look::Themed) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (state == Latched)
            opt.state |= QStyle::State_On;
        if (hot)
            opt.state |= QStyle::State_MouseOver;
        if (isFlat) {
            p.fillRect(rect(), pal.button());
            if (hot || pressed) {
                opt.state |= QStyle::State_AutoRaise;
                style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
            }
        } else {
            style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
        }
        return face;
    }

    if (isFlat) {
        p.fillRect(rect(), pal.button());
        if (pressed || hot)
            qDrawShadePanel(&p, rect(), pal, pressed, 1, nullptr);
    } else {
        const QBrush fill = pal.button();
        qDrawWinButton(&p, rect(), pal, pressed, &fill);
    }
    if (state == Latched)
        p.fillRect(face, checkerboard(pal.color(QPalette::Button), pal.color(QPalette::Light)));
    return face;
}

void TSpeedButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Glyph pixels stay sharp when the screen scales them.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const GlyphState state = glyphState();
    const QRect face = paintFrame(p, state);
    const QImage &image = glyphFor(state);

    const int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    const QSize content(image.width(), image.height() + textHeight);
    const QPoint shift = state == Held || state == Latched
                             ? QPoint(1, frameLook == Look::Themed ? 0 : 1)
                             : QPoint(0, 0);
    const QPoint at = face.topLeft() + shift +
                      QPoint((face.width() - content.width() + 1) / 2,
                             (face.height() - content.height() + 1) / 2);

    p.setClipRect(face);
    if (!image.isNull())
        p.drawImage(at, image);
    if (textHeight > 0) {
        // The caption sits right below the picture, centred across the face.
        const QRect line(face.left() + shift.x(), at.y() + image.height(), face.width(),
                         textHeight);
        p.setPen(palette().color(state == Disabled ? QPalette::Disabled : QPalette::Active,
                                 QPalette::ButtonText));
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text());
    }
}

bool TSpeedButton::event(QEvent *event) {
    // A hint is plain text on one line: a file name such as "<b>x</b>.bmp" is shown as it is
    // written. The tip takes it as rich text, which it would word-wrap unless told not to.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style=\"white-space:pre\">") +
                                   toolTip().toHtmlEscaped() + QStringLiteral("</p>"),
                               this);
        return true;
    }
    return QAbstractButton::event(event);
}
