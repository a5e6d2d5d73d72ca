#include "controls/SpeedButton.h"

#include "controls/SpeedButtonAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

TSpeedButton::TSpeedButton(QWidget *parent)
    : QAbstractButton(parent) {
    static const bool accessible = (SpeedButtonAccessible::install(), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::NoFocus);
    // Repaint on entering and leaving, for the hot look.
    setAttribute(Qt::WA_Hover);
}

const GraphicSpeedButton &TSpeedButton::synced() const {
    drawn.setGeometry(rect());
    drawn.setEnabled(isEnabled());
    drawn.setDown(isDown());
    drawn.setCaption(text());
    return drawn;
}

void TSpeedButton::setGlyph(const TBitmap &glyph) {
    // A face lies within the button; one not sized yet may still grow to a usual size.
    const QSize face = testAttribute(Qt::WA_Resized) ? size() : size().expandedTo({64, 64});
    drawn.setGeometry(QRect(QPoint(0, 0), face));
    drawn.setGlyph(glyph, text().isEmpty() ? 0 : fontMetrics().height());
    update();
}

void TSpeedButton::setGlyph(const QImage &glyph) {
    setGlyph(TBitmap{glyph, glyph.depth()});
}

void TSpeedButton::setNumGlyphs(int n) {
    const int before = drawn.numGlyphs();
    drawn.setNumGlyphs(n);
    if (drawn.numGlyphs() != before)
        update();
}

void TSpeedButton::setGroupIndex(int index) {
    const bool wasLatched = drawn.isLatched();
    drawn.setGroupIndex(index);
    if (index != 0 && wasLatched && parentWidget()) {
        // Joining a group: the others of the new group come up.
        drawn.setLatched(false);
        setLatched(true);
    }
    update();
}

void TSpeedButton::setAllowAllUp(bool allow) {
    drawn.setAllowAllUp(allow);
}

void TSpeedButton::setLatched(bool latch) {
    if (drawn.groupIndex() == 0)
        latch = false;
    if (latch == drawn.isLatched())
        return;
    drawn.setLatched(latch);
    if (latch && parentWidget()) {
        const auto siblings =
            parentWidget()->findChildren<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (TSpeedButton *other : siblings)
            if (other != this && other->groupIndex() == groupIndex())
                other->setLatched(false);
    }
    update();
    // A toggle's state is told as it changes, so that a screen reader announces it.
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent told(this, changed);
    QAccessible::updateAccessibility(&told);
}

void TSpeedButton::setFlat(bool flat) {
    drawn.setFlat(flat);
    update();
}

void TSpeedButton::setLook(Look look) {
    drawn.setLook(look);
    update();
}

QSize TSpeedButton::sizeHint() const {
    return {26, 26};
}

void TSpeedButton::nextCheckState() {
    // The click's handler runs after this and sees the new state.
    if (groupIndex() == 0)
        return;
    if (!isLatched())
        setLatched(true);
    else if (allowAllUp())
        setLatched(false);
}

QRect TSpeedButton::faceRect() const {
    return synced().faceRect(this);
}

QRect TSpeedButton::imageRect() const {
    return synced().imageRect(this);
}

void TSpeedButton::paintEvent(QPaintEvent *) {
    if (showRepaint == ShowRepaint::Asked)
        showRepaint = ShowRepaint::Painted;
    QPainter p(this);
    synced().paint(p, this, underMouse());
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
    // Shown, a button asks to be repainted later. That is needless out of view, as coming
    // into view repaints it, and once it has been painted since, along with its parent.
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
    // The description is the hint, and is told as it changes (a toggle's hint follows its
    // state).
    if (event->type() == QEvent::ToolTipChange) {
        QAccessibleEvent told(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&told);
    }
    // A disabled button passes a request for a context menu on to its parent, as an enabled
    // one does (Qt's disabled buttons swallow it): what the parent offers stays at hand.
    if (event->type() == QEvent::ContextMenu && !isEnabled()) {
        event->ignore();
        return false;
    }
    return QAbstractButton::event(event);
}
