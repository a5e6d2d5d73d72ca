#pragma once

#include "widgets/Guarded.h"

#include <QAction>
#include <QKeySequence>

#include <utility>

class QWidget;

// A key of a window's own: it works wherever the focus is in holder's window (the window
// itself, or the control whose command the key is), and a key held down runs its command
// once. The caller connects the action's triggered().
QAction *addWindowShortcut(QWidget *holder, const QKeySequence &keys);

// The same, running command under guarded() while context lives.
template <typename Command>
QAction *addWindowShortcut(QWidget *holder, const QKeySequence &keys, QObject *context,
                           Command command) {
    QAction *action = addWindowShortcut(holder, keys);
    QObject::connect(action, &QAction::triggered, context,
                     [command = std::move(command)] { guarded(command); });
    return action;
}
