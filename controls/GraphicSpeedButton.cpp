#include "controls/GraphicSpeedButton.h"

#include "controls/ButtonBoard.h"
#include "graphics/TransparentKey.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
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

GraphicSpeedButton::GraphicSpeedButton(ButtonBoard *host, const QRect &geometry)
    : board(host)
    , rect(geometry) {}

void GraphicSpeedButton::changed() {
    if (board)
        board->buttonChanged(this);
}

void GraphicSpeedButton::setGlyph(const TBitmap &glyph, int captionHeight) {
    strip = GlyphStrip(glyph, rect.size(), captionHeight);
    changed();
}

void GraphicSpeedButton::setStrip(GlyphStrip made) {
    strip = std::move(made);
    changed();
}

void GraphicSpeedButton::setNumGlyphs(int n) {
    const int count = numGlyphsFor(n, glyphCount);
    if (count == glyphCount)
        return;
    glyphCount = quint8(count);
    changed();
}

void GraphicSpeedButton::setGroupIndex(int index) {
    group = index;
    if (group == 0) {
        setLatched(false);
    } else if (latched && board) {
        // Joining a group: the others of the new group come up.
        latched = false;
        setLatched(true);
    }
}

void GraphicSpeedButton::setLatched(bool latch) {
    if (group == 0)
        latch = false;
    if (latch == latched)
        return;
    latched = latch;
    if (board)
        board->latchChanged(this);
    changed();
}

void GraphicSpeedButton::setDown(bool held) {
    if (held == down)
        return;
    down = held;
    changed();
}

void GraphicSpeedButton::setEnabled(bool enable) {
    if (enable == enabled)
        return;
    enabled = enable;
    if (!enabled)
        down = false;
    changed();
}

void GraphicSpeedButton::setFlat(bool flat) {
    isFlat = flat;
    changed();
}

void GraphicSpeedButton::setLook(Look look) {
    frameLook = look;
    changed();
}

void GraphicSpeedButton::setCaption(const QString &caption) {
    ownTexts().caption = caption;
    changed();
}

QString GraphicSpeedButton::toolTip() const {
    if (board && board->givesHints())
        return board->hintOf(*this);
    return texts ? texts->hint : QString();
}

void GraphicSpeedButton::setToolTip(const QString &tip) {
    ownTexts().hint = tip;
}

GraphicSpeedButton::Texts &GraphicSpeedButton::ownTexts() {
    if (!texts)
        texts = std::make_unique<Texts>();
    return *texts;
}

void GraphicSpeedButton::nextCheckState() {
    if (group == 0)
        return;
    if (!latched)
        setLatched(true);
    else if (allUp)
        setLatched(false);
}

void GraphicSpeedButton::click() {
    if (!enabled)
        return;
    // The click's handler runs after this and sees the new state.
    nextCheckState();
    if (board)
        board->buttonClicked(this);
}

GraphicSpeedButton::GlyphState GraphicSpeedButton::glyphState() const {
    if (!enabled)
        return Disabled;
    if (latched)
        return Latched;
    if (down)
        return Held;
    return Up;
}

GlyphStrip::Image GraphicSpeedButton::lookFor(GlyphState state, const QPalette &palette) const {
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
        const QRgb face = palette.color(QPalette::Active, QPalette::Button).rgb();
        const QRgb highlight = palette.color(QPalette::Active, QPalette::Light).rgb();
        const QRgb shadow = palette.color(QPalette::Active, QPalette::Dark).rgb();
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

namespace {

// The style option of a button drawn on host: the host's state for the window, the
// button's own for the rest.
QStyleOptionButton buttonOption(const QWidget *host, QSize size, bool enabled) {
    QStyleOptionButton opt;
    opt.initFrom(host);
    opt.rect = QRect(QPoint(0, 0), size);
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Window |
                   QStyle::State_Enabled);
    if (enabled)
        opt.state |= QStyle::State_Enabled;
    else
        opt.palette.setCurrentColorGroup(QPalette::Disabled);
    return opt;
}

} // namespace

QRect GraphicSpeedButton::faceRect(const QWidget *style) const {
    const QRect own(QPoint(0, 0), rect.size());
    if (isFlat || frameLook == Look::Classic) {
        const int frame = isFlat ? 1 : 2;
        return own.adjusted(frame, frame, -frame, -frame);
    }
    const QStyleOptionButton opt = buttonOption(style, rect.size(), enabled);
    return style->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, style);
}

QRect GraphicSpeedButton::paintFrame(QPainter &p, const QWidget *style, GlyphState state,
                                     bool hot) const {
    const bool pressed = state == Held || state == Latched;
    hot = hot && state != Disabled;
    QStyleOptionButton opt = buttonOption(style, rect.size(), enabled);
    const QPalette &pal = opt.palette;
    const QRect own = opt.rect;
    const QRect face = faceRect(style);

    if (frameLook == Look::Themed) {
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (state == Latched)
            opt.state |= QStyle::State_On;
        if (hot)
            opt.state |= QStyle::State_MouseOver;
        if (isFlat) {
            p.fillRect(own, pal.button());
            if (hot || pressed) {
                opt.state |= QStyle::State_AutoRaise;
                style->style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, style);
            }
        } else {
            style->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, style);
        }
        return face;
    }

    if (isFlat) {
        p.fillRect(own, pal.button());
        if (pressed || hot)
            qDrawShadePanel(&p, own, pal, pressed, 1, nullptr);
    } else {
        const QBrush fill = pal.button();
        qDrawWinButton(&p, own, pal, pressed, &fill);
    }
    if (state == Latched)
        p.fillRect(face, checkerboard(pal.color(QPalette::Button), pal.color(QPalette::Light)));
    return face;
}

void GraphicSpeedButton::paint(QPainter &p, const QWidget *style, bool hot) const {
    p.save();
    // What the button draws stays within it, as a widget's painting does.
    p.setClipRect(QRect(QPoint(0, 0), rect.size()), Qt::IntersectClip);
    // Glyph pixels stay sharp when the screen scales them.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const GlyphState state = glyphState();
    const QRect face = paintFrame(p, style, state, hot);
    const GlyphStrip::Image look = lookFor(state, style->palette());

    const int textHeight = captionHeight(style);
    const QPoint shift = shiftIn(state);
    const QPoint at = imageAt(state, face, look.size, textHeight);

    p.setClipRect(face, Qt::IntersectClip);
    if (!look.pixels.isNull())
        p.drawImage(at + look.origin, look.pixels);
    if (textHeight > 0) {
        // The caption sits right below the picture, centred across the face.
        const QRect line(face.left() + shift.x(), at.y() + look.size.height(), face.width(),
                         textHeight);
        p.setPen(style->palette().color(state == Disabled ? QPalette::Disabled : QPalette::Active,
                                        QPalette::ButtonText));
        p.setFont(style->font());
        // "&" marks the access letter, underlined where the style shows it.
        const int mnemonic = style->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, style)
                                 ? Qt::TextShowMnemonic
                                 : Qt::TextHideMnemonic;
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop | mnemonic, caption());
    }
    p.restore();
}

int GraphicSpeedButton::captionHeight(const QWidget *style) const {
    return caption().isEmpty() ? 0 : style->fontMetrics().height();
}

QPoint GraphicSpeedButton::shiftIn(GlyphState state) const {
    // How far a held or latched button draws its picture from where an up one does.
    return state == Held || state == Latched ? QPoint(1, frameLook == Look::Themed ? 0 : 1)
                                             : QPoint(0, 0);
}

QPoint GraphicSpeedButton::imageAt(GlyphState state, const QRect &face, QSize image,
                                   int textHeight) const {
    const QSize content(image.width(), image.height() + textHeight);
    return face.topLeft() + shiftIn(state) +
           QPoint(GlyphStrip::centredAt(face.width(), content.width()),
                  GlyphStrip::centredAt(face.height(), content.height()));
}

QRect GraphicSpeedButton::imageRect(const QWidget *style) const {
    const QSize image(strip.size().width() / glyphCount, strip.size().height());
    if (image.isEmpty())
        return {};
    const QRect face = faceRect(style);
    return QRect(imageAt(glyphState(), face, image, captionHeight(style)), image);
}
