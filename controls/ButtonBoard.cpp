#include "controls/ButtonBoard.h"

#include "controls/ButtonBoardAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// The extent of count cells in columns: up to the far edge of the last column and row.
QSize extentOf(int columns, qsizetype count) {
    if (columns < 1 || count < 1)
        return {0, 0};
    const qsizetype rows = (count - 1) / columns + 1;
    const int across = int(qMin<qsizetype>(count, columns));
    return {ButtonBoard::Margin + (across - 1) * ButtonBoard::Pitch + ButtonBoard::ButtonSize,
            int(ButtonBoard::Margin + (rows - 1) * ButtonBoard::Pitch + ButtonBoard::ButtonSize)};
}

} // namespace

ButtonBoard::ButtonBoard(int columns, qsizetype count, QWidget *parent)
    : QWidget(parent)
    , cols(qMax(columns, 0)) {
    static const bool accessible = (ButtonBoardAccessible::install(), true);
    Q_UNUSED(accessible);
    if (cols > 0) {
        buttons.resize(size_t(qMax<qsizetype>(count, 0)));
        loadedCells.resize(buttons.size());
    }
    // No stop of the window's Tab order, and a click leaves the focus where it is, as it does
    // on a speed button: the board has the focus only when its window gives it (by a key of
    // its own).
    setFocusPolicy(Qt::NoFocus);
    // For the hot look of the button under the pointer.
    setMouseTracking(true);
    resize(extentOf(cols, cellCount()));
    followAncestors();
}

ButtonBoard::~ButtonBoard() = default;

QRect ButtonBoard::cellRect(qsizetype n) const {
    if (cols < 1)
        return {};
    const int k = int(n % cols);
    const int j = int(n / cols);
    return {k * Pitch + Margin, j * Pitch + Margin, ButtonSize, ButtonSize};
}

GraphicSpeedButton *ButtonBoard::place(qsizetype n, bool loaded) {
    if (n < 0 || n >= cellCount())
        return nullptr;
    auto &cell = buttons[size_t(n)];
    if (cell) {
        if (hot == cell.get())
            hot = nullptr;
        if (pressed == cell.get())
            pressed = nullptr;
        if (cell->isLatched())
            cell->setLatched(false);
    } else {
        ++filled;
    }
    cell = std::make_unique<GraphicSpeedButton>(this, cellRect(n));
    loadedCells[size_t(n)] = loaded;
    buttonChanged(cell.get());
    // A button read late comes under a pointer that may rest there.
    if (!pressed && underPointer(cell->geometry()))
        setHot(cell.get());
    if (n == mark && markShown())
        update(markRect(n));
    return cell.get();
}

GraphicSpeedButton *ButtonBoard::button(qsizetype n) const {
    return n >= 0 && n < cellCount() ? buttons[size_t(n)].get() : nullptr;
}

bool ButtonBoard::isLoaded(qsizetype n) const {
    return button(n) && loadedCells[size_t(n)];
}

QString ButtonBoard::hintOf(const GraphicSpeedButton &button) const {
    const qsizetype n = indexOf(&button);
    return hintsOfCells && isLoaded(n) ? hintsOfCells(n, button) : QString();
}

qsizetype ButtonBoard::indexOf(const GraphicSpeedButton *button) const {
    if (!button || button->host() != this || cols < 1)
        return -1;
    const QPoint at = button->geometry().topLeft() - QPoint(Margin, Margin);
    const qsizetype n = qsizetype(at.y() / Pitch) * cols + at.x() / Pitch;
    return this->button(n) == button ? n : -1;
}

GraphicSpeedButton *ButtonBoard::buttonAt(QPoint pos) const {
    const QPoint at = pos - QPoint(Margin, Margin);
    if (cols < 1 || at.x() < 0 || at.y() < 0)
        return nullptr;
    const int k = at.x() / Pitch;
    const int j = at.y() / Pitch;
    if (k >= cols || at.x() % Pitch >= ButtonSize || at.y() % Pitch >= ButtonSize)
        return nullptr;
    return button(qsizetype(j) * cols + k);
}

std::vector<GraphicSpeedButton *> ButtonBoard::placed() const {
    std::vector<GraphicSpeedButton *> out;
    out.reserve(buttons.size());
    for (const auto &b : buttons)
        if (b)
            out.push_back(b.get());
    return out;
}

QRect ButtonBoard::cellsIn(const QRect &r) const {
    if (cols < 1 || buttons.empty() || r.isEmpty())
        return {};
    const qsizetype rows = (cellCount() - 1) / cols + 1;
    // A cell meets r when its square does; the gaps between them hold nothing.
    const int left = qMax(0, (r.left() - Margin - ButtonSize + 1 + Pitch - 1) / Pitch);
    const int top = qMax(0, (r.top() - Margin - ButtonSize + 1 + Pitch - 1) / Pitch);
    const int right = qMin(cols - 1, qMax(-1, (r.right() - Margin) / Pitch));
    const int bottom = int(qMin<qsizetype>(rows - 1, qMax(-1, (r.bottom() - Margin) / Pitch)));
    if (r.right() < Margin || r.bottom() < Margin || left > right || top > bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void ButtonBoard::paintEvent(QPaintEvent *event) {
    const QRect cells = cellsIn(event->rect());
    // The mark lies around its button: what is exposed may hold the mark alone.
    const bool marked = markShown() && event->rect().intersects(markRect(mark));
    if (cells.isEmpty() && !marked)
        return;
    QPainter p(this);
    for (int j = cells.top(); j <= cells.bottom(); ++j)
        for (int k = cells.left(); k <= cells.right(); ++k) {
            const GraphicSpeedButton *b = button(qsizetype(j) * cols + k);
            if (!b)
                continue;
            p.save();
            p.translate(b->geometry().topLeft());
            b->paint(p, this, b == hot);
            p.restore();
        }
    if (marked)
        paintMark(p);
}

QPixmap ButtonBoard::picture(const GraphicSpeedButton *button) const {
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(button->geometry().size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    button->paint(p, this, button == hot);
    return pixmap;
}

bool ButtonBoard::inView(const QRect &r) const {
    if (!isVisible())
        return false;
    // Cut off by the parents, as by the view of a scroll box the board lies on.
    QRect shown = r;
    for (const QWidget *w = this; !w->isWindow(); w = w->parentWidget()) {
        shown.translate(w->pos());
        shown &= w->parentWidget()->rect();
        if (shown.isEmpty())
            return false;
    }
    return true;
}

void ButtonBoard::buttonChanged(const GraphicSpeedButton *button) {
    // Only what shows is asked to be repainted: a request for each of thousands of buttons
    // out of view would make Qt's region of what to repaint ever longer.
    if (batch == 0 && inView(button->geometry()))
        update(button->geometry());
}

void ButtonBoard::latchChanged(GraphicSpeedButton *button) {
    const int group = button->groupIndex();
    auto it = std::find_if(latchedIn.begin(), latchedIn.end(),
                           [group](const auto &entry) { return entry.first == group; });
    if (!button->isLatched()) {
        if (it != latchedIn.end() && it->second == button)
            latchedIn.erase(it);
        return;
    }
    if (it == latchedIn.end()) {
        latchedIn.emplace_back(group, button);
        return;
    }
    // One button of a group is latched: the one before comes up.
    GraphicSpeedButton *before = std::exchange(it->second, button);
    if (before != button && before->groupIndex() == group && before->isLatched())
        before->setLatched(false);
}

void ButtonBoard::buttonClicked(GraphicSpeedButton *button) {
    Q_EMIT clicked(button);
}

void ButtonBoard::endBatch() {
    if (--batch > 0)
        return;
    // The part of the board in view; Qt leaves the rest out of the paint anyway.
    update(visibleRegion().boundingRect());
}

bool ButtonBoard::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        // A hint is plain text on one line: a file name such as "<b>x</b>.bmp" is shown as it
        // is written. The tip takes it as rich text, which it would word-wrap unless told not
        // to. It goes when the pointer leaves the button.
        const auto *help = static_cast<QHelpEvent *>(event);
        const GraphicSpeedButton *b = buttonAt(help->pos());
        const QString hint = b ? b->toolTip() : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style=\"white-space:pre\">") +
                                   hint.toHtmlEscaped() + QStringLiteral("</p>"),
                               this, b->geometry());
        return true;
    }
    case QEvent::Enter:
        // Also when the board appears under a pointer that rests.
        pointerAt(static_cast<QEnterEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        pointerLeft();
        break;
    case QEvent::Move:
        movedUnderPointer(*static_cast<QMoveEvent *>(event));
        break;
    case QEvent::ParentChange:
        followAncestors();
        break;
    case QEvent::ContextMenu:
        // From the keyboard, the menu is the marked button's, asked for by the key itself on
        // every platform (requestMenu); a request the window system makes of its own for the
        // same key goes no further, so that one key opens one menu.
        if (!menuAsked &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ButtonBoard::mousePressEvent(QMouseEvent *event) {
    pointerAt(event->position().toPoint());
    GraphicSpeedButton *b = buttonAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !b || !b->isEnabled()) {
        event->ignore();
        return;
    }
    pressed = b;
    pressPos = event->position().toPoint();
    setHot(b);
    b->setDown(true);
}

void ButtonBoard::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    pointerAt(pos);
    if (!pressed) {
        event->ignore();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((pos - pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // The press becomes a drag: the button comes up without a click, also when the
        // button is let go over it later.
        GraphicSpeedButton *b = std::exchange(pressed, nullptr);
        b->setDown(false);
        Q_EMIT dragged(b);
        return;
    }
    pressed->setDown(pressed->geometry().contains(pos));
}

void ButtonBoard::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !pressed) {
        event->ignore();
        return;
    }
    GraphicSpeedButton *b = std::exchange(pressed, nullptr);
    const bool hit = b->geometry().contains(event->position().toPoint());
    b->setDown(false);
    pointerAt(event->position().toPoint());
    if (hit)
        b->click();
}
