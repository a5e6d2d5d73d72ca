// The hot look of the button under the pointer. Qt tells a widget where the pointer is when
// the pointer moves and when the widget appears under it, but not when what the widget shows
// changes beneath a pointer that rests: a button placed there once its file is read, or the
// board scrolled under it by the wheel or the keys. The board keeps the last place it was
// told, in its own coordinates, moves it along when the board or a widget it lies on moves,
// and looks there again. Each look is at one cell, whatever the number of buttons.
#include "controls/ButtonBoard.h"

#include <QEvent>
#include <QMoveEvent>

void ButtonBoard::setHot(GraphicSpeedButton *button) {
    if (button == hot)
        return;
    if (hot)
        update(hot->geometry());
    hot = button;
    if (hot)
        update(hot->geometry());
}

void ButtonBoard::pointerAt(QPoint pos) {
    pointer = pos;
    pointerIn = true;
    findHot();
}

void ButtonBoard::pointerLeft() {
    pointerIn = false;
    findHot();
}

void ButtonBoard::findHot() {
    // A pressed button stays hot until it is let go, wherever the pointer goes meanwhile.
    if (!pressed)
        setHot(pointerIn ? buttonAt(pointer) : nullptr);
}

void ButtonBoard::movedUnderPointer(const QMoveEvent &move) {
    if (!pointerIn)
        return;
    pointer -= move.pos() - move.oldPos();
    findHot();
}

void ButtonBoard::followAncestors() {
    for (const QPointer<QWidget> &w : std::as_const(ancestors))
        if (w)
            w->removeEventFilter(this);
    ancestors.clear();
    // Where the pointer lies on a board that changed its parents is told anew by Qt once
    // the pointer moves or the board is shown.
    pointerLeft();
    for (QWidget *w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        ancestors.append(w);
    }
}

bool ButtonBoard::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
        // A scroll area scrolls the board by moving the contents it lies on.
        movedUnderPointer(*static_cast<QMoveEvent *>(event));
        break;
    case QEvent::ParentChange:
        followAncestors();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
