#pragma once

#include <QKeySequence>

class QAction;
class QWidget;

// A key of a window's own: it works wherever the focus is in holder's window (the window
// itself, or the control whose command the key is), and a key held down runs its command
// once. The caller connects the action's triggered().
QAction *addWindowShortcut(QWidget *holder, const QKeySequence &keys);
