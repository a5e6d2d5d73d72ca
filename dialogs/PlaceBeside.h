#pragma once

class QWidget;

class QSize;

// Moves tool, a window of its own that belongs to another and is size large, to the right
// of the window it belongs to, at its top, kept on the screen: it is looked at along with
// that window and covers none of it where there is room.
void placeBesideOwner(QWidget &tool, const QSize &size);
