#include "platform/SpeedButton.h"

#include "platform/DragButtonGroup.h"
#include "platform/SpeedButtonAccessible.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>
#include <qdrawutil.h>

#include <utility>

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

// A disabled image's pixel: white to highlight, grey to shadow, the strip's transparent
// colour to the face colour; each pixel is judged by its own colour, the last rule winning.
QRgb remappedColour(QRgb colour, QRgb transparent, QRgb face, QRgb highlight, QRgb shadow) {
    const QRgb was = colour | 0xFF000000u;
    QRgb c = was;
    if (was == White)
        c = highlight;
    if (was == Grey)
        c = shadow;
    if (was == transparent)
        c = face;
    return c;
}

QImage remapped(QImage image, QRgb transparent, QRgb face, QRgb highlight, QRgb shadow) {
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = remappedColour(line[x], transparent, face, highlight, shadow);
    }
    return image;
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
    static const bool accessible = (SpeedButtonAccessible::install(), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::NoFocus);
    // Repaint on entering and leaving, for the hot look.
    setAttribute(Qt::WA_Hover);
}

void TSpeedButton::setGlyph(const TBitmap &glyph) {
    // A face lies within the button; one not sized yet may still grow to a usual size.
    const QSize face = testAttribute(Qt::WA_Resized) ? size() : size().expandedTo({64, 64});
    strip = GlyphStrip(glyph, face, text().isEmpty() ? 0 : fontMetrics().height());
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
    update();
}

void TSpeedButton::setGroupIndex(int index) {
    group = index;
    if (group == 0) {
        setLatched(false);
    } else if (latched && parentWidget()) {
        // Joining a group: the others of the new group come up.
        latched = false;
        setLatched(true);
    }
}

void TSpeedButton::setAllowAllUp(bool allow) {
    allUp = allow;
}

void TSpeedButton::setLatched(bool latch) {
    if (group == 0)
        latch = false;
    if (latch == latched)
        return;
    latched = latch;
    if (latched && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (TSpeedButton *other : siblings)
            if (other != this && other->group == group)
                other->setLatched(false);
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
        setLatched(true);
    else if (allUp)
        setLatched(false);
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

GlyphStrip::Image TSpeedButton::lookFor(GlyphState state) const {
    GlyphStrip::Image look;
    switch (state) {
    case Up:
        look = strip.image(0, glyphCount);
        break;
    case Held:
        look = strip.image(glyphCount >= 3 ? 2 : 0, glyphCount);
        break;
    case Latched:
        look = strip.image(glyphCount >= 4 ? 3 : 0, glyphCount);
        break;
    case Disabled: {
        const QRgb face = palette().color(QPalette::Active, QPalette::Button).rgb();
        const QRgb highlight = palette().color(QPalette::Active, QPalette::Light).rgb();
        const QRgb shadow = palette().color(QPalette::Active, QPalette::Dark).rgb();
        if (glyphCount == 1) {
            look = strip.image(0, 1);
            // The embossed image's bottom-left pixel is the shadow of a black pixel or the face.
            const bool black = (look.transparent | 0xFF000000u) == Black;
            look.pixels = embossed(look.pixels, face, highlight, shadow);
            look.transparent = black ? shadow : face;
        } else {
            look = strip.image(1, glyphCount);
            const QRgb key = strip.transparentColour();
            look.pixels = remapped(std::move(look.pixels), key, face, highlight, shadow);
            look.transparent = remappedColour(look.transparent, key, face, highlight, shadow);
        }
        break;
    }
    }
    if (!look.pixels.isNull())
        look.pixels = withoutColour(std::move(look.pixels), look.transparent);
    return look;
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
    if (showRepaint == ShowRepaint::Asked)
        showRepaint = ShowRepaint::Painted;
    QPainter p(this);
    // Glyph pixels stay sharp when the screen scales them.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const GlyphState state = glyphState();
    const QRect face = paintFrame(p, state);
    const GlyphStrip::Image look = lookFor(state);

    const int textHeight = captionHeight();
    const QPoint shift = shiftIn(state);
    const QPoint at = imageAt(state, face, look.size);

    p.setClipRect(face);
    if (!look.pixels.isNull())
        p.drawImage(at + look.origin, look.pixels);
    if (textHeight > 0) {
        // The caption sits right below the picture, centred across the face.
        const QRect line(face.left() + shift.x(), at.y() + look.size.height(), face.width(),
                         textHeight);
        p.setPen(palette().color(state == Disabled ? QPalette::Disabled : QPalette::Active,
                                 QPalette::ButtonText));
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text());
    }
}

int TSpeedButton::captionHeight() const {
    return text().isEmpty() ? 0 : fontMetrics().height();
}

QPoint TSpeedButton::shiftIn(GlyphState state) const {
    return state == Held || state == Latched ? QPoint(1, frameLook == Look::Themed ? 0 : 1)
                                             : QPoint(0, 0);
}

QPoint TSpeedButton::imageAt(GlyphState state, const QRect &face, QSize image) const {
    const QSize content(image.width(), image.height() + captionHeight());
    return face.topLeft() + shiftIn(state) +
           QPoint((face.width() - content.width() + 1) / 2,
                  (face.height() - content.height() + 1) / 2);
}

QRect TSpeedButton::imageRect() const {
    const QSize image(strip.size().width() / glyphCount, strip.size().height());
    if (image.isEmpty())
        return {};
    const QRect face = faceRect();
    return QRect(imageAt(glyphState(), face, image), image);
}

bool TSpeedButton::inView() const {
    QRect r = rect();
    for (const QWidget *w = this; !w->isWindow(); w = w->parentWidget()) {
        r.translate(w->pos());
        r &= w->parentWidget()->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

void TSpeedButton::showEvent(QShowEvent *event) {
    QAbstractButton::showEvent(event);
    showRepaint = ShowRepaint::Asked;
}

bool TSpeedButton::event(QEvent *event) {
    // Shown, a button asks to be repainted later. That is needless out of view (where most
    // buttons of a large board are), as coming into view repaints it, and once it has been
    // painted since, along with its parent; and thousands of such requests cost Qt's repaint
    // time with the square of their number.
    if (event->type() == QEvent::UpdateLater) {
        const bool painted = showRepaint == ShowRepaint::Painted;
        showRepaint = ShowRepaint::None;
        if (painted || !inView())
            return true;
    }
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
    // A disabled button passes a request for a context menu on to its parent, as an enabled
    // one does (Qt's disabled buttons swallow it): what the parent offers stays at hand.
    if (event->type() == QEvent::ContextMenu && !isEnabled()) {
        event->ignore();
        return false;
    }
    return QAbstractButton::event(event);
}

void TSpeedButton::mousePressEvent(QMouseEvent *event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && event->isAccepted())
        if (auto *drags = qobject_cast<DragButtonGroup *>(QAbstractButton::group()))
            drags->pressedAt(this, event->position().toPoint());
}

void TSpeedButton::mouseMoveEvent(QMouseEvent *event) {
    auto *drags = qobject_cast<DragButtonGroup *>(QAbstractButton::group());
    if (!drags || !drags->startsDrag(this, event->position().toPoint(), event->buttons())) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // The press becomes a drag: it is let go outside the button, which comes up without a
    // click, also when the button is let go over it later.
    const QPointF outside(-1, -1);
    QMouseEvent letGo(QEvent::MouseButtonRelease, outside, mapToGlobal(outside), Qt::LeftButton,
                      Qt::NoButton, event->modifiers());
    QAbstractButton::mouseReleaseEvent(&letGo);
    event->accept();
    drags->drag(this);
}
