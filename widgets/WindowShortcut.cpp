/*
 * Builds an action that holder both owns and listens for.
 */
#include "widgets/WindowShortcut.h"

#include <QAction>
#include <QWidget>

QAction *addWindowShortcut(QWidget *holder, const QKeySequence &keys) {
    auto *action = new QAction(holder);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false);
    // Being holder's child isn't enough: unless added, the keys do nothing.
    holder->addAction(action);
    return action;
}
