// The board from the keyboard: the focus mark, its moves, finding a name by typing, and the
// keys that click and open a menu.
#include "controls/BoardMoves.h"
#include "controls/ButtonBoard.h"
#include "widgets/Guarded.h"
#include "widgets/MenuKey.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

// The mark lies in the gap around its button, which is wider than twice this.
constexpr int MarkOutset = 2;

// Whether text is what a key types: printable characters, a space among them.
bool isTyped(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4())
        if (!QChar::isPrint(c))
            return false;
    return true;
}

} // namespace

void ButtonBoard::setFocusCell(qsizetype n) {
    n = cellCount() > 0 ? qBound<qsizetype>(-1, n, cellCount() - 1) : -1;
    if (n == mark)
        return;
    if (markShown())
        update(markRect(mark));
    mark = n;
    if (markShown())
        update(markRect(mark));
    tellFocus();
}

QRect ButtonBoard::markRect(qsizetype n) const {
    return cellRect(n).adjusted(-MarkOutset, -MarkOutset, MarkOutset, MarkOutset);
}

bool ButtonBoard::markShown() const {
    return hasFocus() && button(mark);
}

void ButtonBoard::paintMark(QPainter &p) const {
    // Around the button only: a style may fill the inside of its focus rectangle.
    p.save();
    p.setClipRegion(QRegion(markRect(mark)) - QRegion(cellRect(mark)));
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = markRect(mark);
    option.state |= QStyle::State_HasFocus;
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    p.restore();
}

void ButtonBoard::moveMark(qsizetype to) {
    // Keys in use: the style shows focus marks from now on, as after a Tab.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (to == mark && markShown())
        update(markRect(mark));
    setFocusCell(to);
    revealMark();
}

void ButtonBoard::revealMark() {
    if (!button(mark))
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            // Asks this board's micro focus: the marked cell and its gap.
            area->ensureWidgetVisible(this, Margin - MarkOutset, Margin - MarkOutset);
            return;
        }
}

QVariant ButtonBoard::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle && button(mark))
        return markRect(mark);
    return QWidget::inputMethodQuery(query);
}

void ButtonBoard::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (isMenuKey(*event)) {
        finder.end();
        requestMenu();
        return;
    }
    if (findTyped(*event))
        return;
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every other key of the board ends a search.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || movesMark(key))
        finder.end();
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // One click for one press: a key held down does not repeat it.
        if (GraphicSpeedButton *b = button(mark); b && !event->isAutoRepeat())
            b->click();
        return;
    default:
        break;
    }
    // The rows a page holds: those the view of a scroll area shows, or the board's own.
    int viewHeight = height();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            viewHeight = area->viewport()->height();
            break;
        }
    const qsizetype to = markMoved(key, mark, cols, placedCount(), viewHeight / Pitch);
    if (to >= 0)
        moveMark(to);
    // The keys of the mark are the board's also where there is no button to move to: a
    // scroll area it lies on does not scroll with them.
    else if (!movesMark(key))
        QWidget::keyPressEvent(event);
}

bool ButtonBoard::findTyped(const QKeyEvent &event) {
    // Ctrl, Alt and Meta make commands; Shift and a layout's third level make letters.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event.key() == Qt::Key_Backspace)
        return finder.takeBack();
    const QString text = event.text();
    // A space begins no search: it clicks, as on a button. Within one it is part of a name.
    if (!isTyped(text) || (text.startsWith(u' ') && !finder.searching()))
        return false;
    // Among the buttons placed so far, which come first in cell order.
    const qsizetype to = finder.type(text, names, placedCount(), mark);
    if (to >= 0)
        moveMark(to);
    return true;
}

void ButtonBoard::requestMenu() {
    // As a right click in the middle of the button; one on the margin (no button) where
    // none is marked.
    const QPoint at = button(mark) ? cellRect(mark).center() : QPoint(0, 0);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    QPointer<ButtonBoard> self(this);
    menuAsked = true;
    // The menu is open until this returns; the board may be rebuilt meanwhile.
    QCoreApplication::sendEvent(this, &request);
    if (self)
        menuAsked = false;
}

void ButtonBoard::focusInEvent(QFocusEvent *event) {
    Q_UNUSED(event);
    if (mark < 0)
        mark = cellCount() > 0 ? 0 : -1;
    if (markShown())
        update(markRect(mark));
    revealMark();
    // After Qt has told of the board itself taking the focus.
    QTimer::singleShot(0, this, guardedSlot(this, &ButtonBoard::tellFocus));
}

void ButtonBoard::focusOutEvent(QFocusEvent *event) {
    Q_UNUSED(event);
    finder.end();
    if (button(mark))
        update(markRect(mark));
}

void ButtonBoard::tellFocus() {
    if (!markShown())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(int(mark));
    QAccessible::updateAccessibility(&focus);
}
