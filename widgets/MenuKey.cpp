/*
 * Recognises the keyboard's request for a context menu and delivers it to a widget as a
 * synchronous event.
 */
#include "widgets/MenuKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

bool isMenuKey(const QKeyEvent &event) {
    // The keypad flag is masked out; the other modifiers must match exactly, so Ctrl+Shift+F10 is
    // refused.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void requestMenuByKey(QWidget *widget) {
    const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &request);
}
