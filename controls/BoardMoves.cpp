#include "controls/BoardMoves.h"

#include <Qt>

qsizetype markMoved(int key, qsizetype from, int columns, qsizetype placed, int pageRows) {
    if (columns < 1 || placed < 1)
        return -1;
    const qsizetype last = placed - 1;
    const qsizetype at = qBound<qsizetype>(0, from, last);
    const qsizetype row = at / columns;
    const qsizetype rows = qMax(pageRows, 1);
    const auto down = [&](qsizetype by) {
        return qMin(at + qMin(by, last / columns - row) * columns, last);
    };
    const auto up = [&](qsizetype by) { return at - qMin(by, row) * columns; };
    switch (key) {
    case Qt::Key_Left:
        return qMax<qsizetype>(at - 1, 0);
    case Qt::Key_Right:
        return qMin(at + 1, last);
    case Qt::Key_Up:
        return up(1);
    case Qt::Key_Down:
        return down(1);
    case Qt::Key_PageUp:
        return up(rows);
    case Qt::Key_PageDown:
        return down(rows);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return -1;
    }
}

bool movesMark(int key) {
    return markMoved(key, 0, 1, 1, 1) >= 0;
}
