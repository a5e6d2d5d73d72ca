#include "widgets/WindowShortcut.h"

#include <QAction>
#include <QWidget>

QAction *addWindowShortcut(QWidget *window, const QKeySequence &keys) {
    auto *action = new QAction(window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false);
    window->addAction(action);
    return action;
}
