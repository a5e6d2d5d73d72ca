#pragma once

#include <QKeySequence>

class QAction;
class QWidget;

// A key of a window's own: it works wherever the focus is in the window, and a key held
// down runs its command once. The caller connects the action's triggered().
QAction *addWindowShortcut(QWidget *window, const QKeySequence &keys);
