#include "dialogs/PlaceBeside.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

enum class Side { Right, Left, Below, Above };

// The room on side of owner within area, along the side's axis.
int roomOn(Side side, const QRect &owner, const QRect &area, int gap) {
    switch (side) {
    case Side::Right:
        return area.right() - owner.right() - gap;
    case Side::Left:
        return owner.left() - area.left() - gap;
    case Side::Below:
        return area.bottom() - owner.bottom() - gap;
    case Side::Above:
        return owner.top() - area.top() - gap;
    }
    return 0;
}

bool across(Side side) {
    return side == Side::Right || side == Side::Left;
}

// A rectangle of size on side of owner, moved along that side onto area.
QRect on(Side side, const QRect &owner, QSize size, const QRect &area, int gap) {
    QRect r(owner.topLeft(), size);
    switch (side) {
    case Side::Right:
        r.moveLeft(owner.right() + 1 + gap);
        break;
    case Side::Left:
        r.moveRight(owner.left() - 1 - gap);
        break;
    case Side::Below:
        r.moveTop(owner.bottom() + 1 + gap);
        break;
    case Side::Above:
        r.moveBottom(owner.top() - 1 - gap);
        break;
    }
    if (across(side))
        r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    else
        r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    return r;
}

} // namespace

QRect besideRect(const QRect &owner, QSize size, QSize minimum, const QRect &area, int gap) {
    size = size.boundedTo(area.size());
    minimum = minimum.boundedTo(size);
    constexpr std::array sides{Side::Right, Side::Left, Side::Below, Side::Above};
    for (Side side : sides)
        if (roomOn(side, owner, area, gap) >= (across(side) ? size.width() : size.height()))
            return on(side, owner, size, area, gap);

    // Shrunk, on the side where most of it is left.
    Side best = Side::Right;
    qint64 bestArea = -1;
    for (Side side : sides) {
        const int room = roomOn(side, owner, area, gap);
        const QSize shrunk = across(side) ? QSize(room, size.height()) : QSize(size.width(), room);
        const qint64 shown = qint64(shrunk.width()) * shrunk.height();
        if (shrunk.width() >= minimum.width() && shrunk.height() >= minimum.height() &&
            shown > bestArea) {
            best = side;
            bestArea = shown;
        }
    }
    if (bestArea >= 0) {
        const int room = roomOn(best, owner, area, gap);
        return on(best, owner,
                  across(best) ? QSize(room, size.height()) : QSize(size.width(), room), area, gap);
    }

    // Over the owner, at the edge of area where it covers least of it.
    const Side side = roomOn(Side::Right, owner, area, gap) >= roomOn(Side::Left, owner, area, gap)
                          ? Side::Right
                          : Side::Left;
    QRect r = on(side, owner, size, area, gap);
    if (side == Side::Right)
        r.moveRight(area.right());
    else
        r.moveLeft(area.left());
    return r;
}

void placeBesideOwner(QWidget &tool, const QSize &size) {
    const QWidget *owner = tool.parentWidget() ? tool.parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = owner->screen();
    if (!screen)
        return;
    const QRect client = owner->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize framed = size.grownBy(margins);
    const QSize minimum = tool.minimumSizeHint().expandedTo(tool.minimumSize()).grownBy(margins);
    const QRect place = besideRect(frame, framed, minimum, screen->availableGeometry());
    tool.move(place.topLeft());
    tool.resize(place.size().shrunkBy(margins));
}
