#include "platform/Form.h"

#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QMargins designedFrame, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , designed(designedFrame) {}

QMargins TForm::frame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return designed; // not framed (yet): no window manager, or not shown
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect TForm::outerRect() const {
    if (requested.isValid() && QRect(pos(), size()) == applied)
        return requested;
    const QMargins m = frame();
    return QRect(pos(), size().grownBy(m));
}

void TForm::setOuterRect(const QRect &r) {
    const QRect outer = reachableRect(r);
    const QMargins m = frame();
    move(outer.topLeft());
    resize(outer.size().shrunkBy(m).expandedTo(QSize(1, 1)));
    requested = outer;
    applied = QRect(pos(), size());
}

QRect TForm::reachableRect(const QRect &r) {
    const auto screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        if (s->geometry().intersects(r))
            return r;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return r;
    const QRect avail = primary->availableGeometry();
    QRect moved = r;
    moved.moveCenter(avail.center());
    if (moved.left() < avail.left())
        moved.moveLeft(avail.left());
    if (moved.top() < avail.top())
        moved.moveTop(avail.top());
    return moved;
}
