#include "platform/SpeedButton.h"

#include <QPainter>

// A first, plain drawing; the glyph-strip looks come with the board.

TSpeedButton::TSpeedButton(QWidget *parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // QAbstractButton calls nextCheckState() on each click only when checkable.
    setCheckable(true);
}

void TSpeedButton::setGlyph(const TBitmap &glyph) {
    strip = glyph;
    update();
}

void TSpeedButton::setGlyph(const QImage &glyph) {
    setGlyph(TBitmap{glyph, glyph.depth()});
}

void TSpeedButton::setNumGlyphs(int n) {
    const int low = n & 0xFF;
    if (low == 0)
        return;
    glyphCount = low > 4 ? 4 : low;
    update();
}

void TSpeedButton::setGroupIndex(int index) {
    group = index;
    if (group == 0)
        setDown(false);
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

void TSpeedButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    if (!strip.isEmpty()) {
        const int w = strip.width() / glyphCount;
        const QImage up = strip.image.copy(0, 0, w, strip.height());
        p.drawImage((width() - up.width()) / 2, (height() - up.height()) / 2, up);
    }
}
