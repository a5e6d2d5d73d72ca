#include "widgets/Form.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>

namespace {

// A form is a window to assistive technology, named by its title (a plain widget would be
// an unnamed filler).
QAccessibleInterface *formInterface(const QString &className, QObject *object) {
    if (className != QLatin1StringView(TForm::staticMetaObject.className()))
        return nullptr;
    auto *form = qobject_cast<TForm *>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

} // namespace

TForm::TForm(QMargins designedFrame, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , designed(designedFrame) {
    static const bool accessible = (QAccessible::installFactory(formInterface), true);
    Q_UNUSED(accessible);
}

QMargins TForm::frame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return designed; // not framed (yet): no window manager, or not mapped
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool TForm::placesWindows() {
    // A Wayland compositor places the windows itself and never tells a client where they are.
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

bool TForm::asApplied() const {
    if (!requested.isValid())
        return false;
    // Sizes and places come back from the window system through device pixels: at a scale
    // other than 1 they may read one logical pixel off what was asked for, although nobody
    // has moved or resized the window.
    const int slack = devicePixelRatioF() == 1.0 ? 0 : 1;
    const auto near = [slack](int a, int b) { return qAbs(a - b) <= slack; };
    const QSize now = size();
    if (!near(now.width(), applied.width()) || !near(now.height(), applied.height()))
        return false;
    const QPoint at = pos();
    return !placesWindows() || (near(at.x(), applied.x()) && near(at.y(), applied.y()));
}

QRect TForm::outerRect() const {
    // Where the window system keeps the place to itself, the one given is all there is,
    // kept as it was given, also where it lies off the screens as this session has them.
    if (!placesWindows() && requested.isValid())
        return QRect(given.topLeft(), asApplied() ? requested.size() : size().grownBy(frame()));
    if (asApplied())
        return requested;
    return QRect(pos(), size().grownBy(frame()));
}

void TForm::setOuterRect(const QRect &r) {
    given = r;
    requested = onScreenRect(r);
    applyRequested();
}

void TForm::applyRequested() {
    appliedFrame = frame();
    // Moved also to where it already is (0, 0 before it is shown): a window never moved
    // is placed by the window manager as it likes, centred, say.
    if (placesWindows() && (pos() != requested.topLeft() || !testAttribute(Qt::WA_Moved)))
        move(requested.topLeft());
    resize(requested.size().shrunkBy(appliedFrame).expandedTo(QSize(1, 1)));
    applied = QRect(pos(), size());
}

bool TForm::event(QEvent *event) {
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ShowToParent: // framed by now where the program draws the frame itself
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The window manager has framed the window: while the user has not moved or resized
        // it yet, the client is fitted to that frame so that the outer rectangle is the one
        // asked for.
        if (asApplied() && frame() != appliedFrame) {
            const QScopedValueRollback fittingNow(fitting, true);
            applyRequested();
        }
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
    // No larger than the area, so that every edge of the window, and what lies along it,
    // can be reached.
    QRect moved(r.topLeft(), r.size().boundedTo(area.size()));
    if (overlap(*best) == 0)
        moved.moveCenter(area.center());
    moved.moveTo(std::clamp(moved.left(), area.left(), area.right() + 1 - moved.width()),
                 std::clamp(moved.top(), area.top(), area.bottom() + 1 - moved.height()));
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
