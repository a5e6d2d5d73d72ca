#pragma once

#include <QList>
#include <QSize>

class QWidget;

// Asks the X server for each size of a list in turn, a pace apart, from another client (as a
// window manager's live resize does), while the window runs; gives how many of the sizes the
// window received. A size still queued when the next arrives is lost: Qt merges a window's
// queued size changes into the last one. -1 when the sizes cannot be asked for.
int liveResize(QWidget *window, const QList<QSize> &sizes, int paceMs);
