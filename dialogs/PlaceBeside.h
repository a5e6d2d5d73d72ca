#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window whose frame is size large goes beside owner, the frame of the window it
// belongs to, wholly within area, the available part of owner's screen, gap pixels away from
// it: to its right, else to its left, below or above it, wherever it fits first, level with
// owner's top or left edge as far as area allows. Where it fits on no side, it is shrunk to
// the side with the most room, down to minimum (a frame size); where even that does not fit,
// it keeps its size, as far as area holds it, at the edge of area on that side, over a part of
// owner.
QRect besideRect(const QRect &owner, QSize size, QSize minimum, const QRect &area, int gap = 8);

// Moves tool, a window of its own that belongs to another, beside that window (besideRect)
// on that window's screen, size large or, where that does not fit, smaller: it is looked at
// along with that window and covers none of it where there is room. Before tool is shown its
// frame is not known; the owner's stands in for it.
void placeBesideOwner(QWidget &tool, const QSize &size);
