#include "platform/Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

TForm::TForm(QMargins designedFrame, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , designed(designedFrame) {}

QMargins TForm::frame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return designed; // not framed (yet): no window manager, or not mapped
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect TForm::outerRect() const {
    if (requested.isValid() && QRect(pos(), size()) == applied)
        return requested;
    return QRect(pos(), size().grownBy(frame()));
}

void TForm::setOuterRect(const QRect &r) {
    requested = onScreenRect(r);
    applyRequested();
}

void TForm::applyRequested() {
    appliedFrame = frame();
    if (pos() != requested.topLeft())
        move(requested.topLeft());
    resize(requested.size().shrunkBy(appliedFrame).expandedTo(QSize(1, 1)));
    applied = QRect(pos(), size());
}

bool TForm::event(QEvent *event) {
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The window manager has framed the window: while the user has not moved or resized
        // it yet, the client is fitted to that frame so that the outer rectangle is the one
        // asked for.
        if (requested.isValid() && QRect(pos(), size()) == applied && frame() != appliedFrame)
            applyRequested();
        break;
    default:
        break;
    }
    return done;
}

QRect TForm::fittedRect(const QRect &r, const QList<QRect> &areas) {
    if (areas.isEmpty())
        return r;
    const auto overlap = [&r](const QRect &a) {
        const QRect common = a.intersected(r);
        return qint64(common.width()) * common.height();
    };
    const auto best =
        std::max_element(areas.begin(), areas.end(),
                         [&](const QRect &a, const QRect &b) { return overlap(a) < overlap(b); });
    const QRect area = overlap(*best) > 0 ? *best : areas.first();
    QRect moved = r;
    if (overlap(*best) == 0)
        moved.moveCenter(area.center());
    // Along each axis: inside the area when it fits there, else from the area's start.
    const auto along = [](int start, int length, int areaStart, int areaLength) {
        if (length >= areaLength)
            return areaStart;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    moved.moveTo(along(moved.left(), moved.width(), area.left(), area.width()),
                 along(moved.top(), moved.height(), area.top(), area.height()));
    return moved;
}

QRect TForm::onScreenRect(const QRect &r) {
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    const auto screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    return fittedRect(r, areas);
}
