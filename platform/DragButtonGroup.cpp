#include "platform/DragButtonGroup.h"

#include <QAbstractButton>
#include <QApplication>

DragButtonGroup::DragButtonGroup(QObject *parent)
    : QButtonGroup(parent) {}

void DragButtonGroup::pressedAt(QAbstractButton *button, QPoint pos) {
    pressed = button;
    pressPos = pos;
}

bool DragButtonGroup::startsDrag(QAbstractButton *button, QPoint pos, Qt::MouseButtons buttons) {
    if (button != pressed || !(buttons & Qt::LeftButton) ||
        (pos - pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    pressed = nullptr;
    return true;
}

void DragButtonGroup::drag(QAbstractButton *button) {
    Q_EMIT buttonDragged(button);
}
