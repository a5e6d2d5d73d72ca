#include "controls/ButtonBoardAccessible.h"

#include "controls/ButtonBoard.h"
#include "controls/SpeedButtonAccessible.h"

#include <QPointer>
#include <QWindow>

namespace {

// One graphic button of a board, known by its cell: a button placed anew in the cell is
// the same child.
class BoardButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BoardButtonAccessible(ButtonBoard *board, qsizetype cell)
        : board(board)
        , cell(cell) {}

    bool isValid() const override { return board && board->button(cell); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return board ? board->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return board ? QAccessible::queryAccessibleInterface(board.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override {
        const GraphicSpeedButton *b = button();
        if (!b)
            return {};
        switch (t) {
        case QAccessible::Name:
            return speedButtonName(b->caption(), b->toolTip());
        case QAccessible::Description:
            return speedButtonDescription(speedButtonName(b->caption(), b->toolTip()),
                                          b->toolTip());
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        const GraphicSpeedButton *b = button();
        if (!b)
            return {};
        const QRect r = b->geometry();
        return QRect(board->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const GraphicSpeedButton *b = button();
        if (!b) {
            s.invalid = true;
            return s;
        }
        s.disabled = !b->isEnabled() || !board->isEnabled();
        // Out of the board's view, as a widget button scrolled away is.
        const QRect inView = board->visibleRegion().boundingRect();
        s.invisible = !board->isVisible();
        s.offscreen = !inView.intersects(b->geometry());
        s.pressed = b->isDown() || b->isLatched();
        // The board's focus mark is on one of them.
        s.focusable = true;
        s.focused = board->hasFocus() && board->focusCell() == cell;
        if (b->groupIndex() != 0) {
            s.checkable = true;
            s.checked = b->isLatched();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        const GraphicSpeedButton *b = button();
        return b && b->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &actionName) override {
        if (GraphicSpeedButton *b = button(); b && actionName == pressAction())
            b->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    bool onBoard(const ButtonBoard *b) const { return board == b; }
    qsizetype index() const noexcept { return cell; }

private:
    GraphicSpeedButton *button() const { return board ? board->button(cell) : nullptr; }

    QPointer<ButtonBoard> board;
    qsizetype cell;
};

QAccessibleInterface *boardInterface(const QString &className, QObject *object) {
    if (className != QLatin1StringView(ButtonBoard::staticMetaObject.className()))
        return nullptr;
    auto *board = qobject_cast<ButtonBoard *>(object);
    return board ? new ButtonBoardAccessible(board) : nullptr;
}

} // namespace

ButtonBoardAccessible::ButtonBoardAccessible(ButtonBoard *board)
    : QAccessibleWidget(board, QAccessible::Pane) {}

ButtonBoardAccessible::~ButtonBoardAccessible() {
    for (const QAccessible::Id id : std::as_const(made))
        QAccessible::deleteAccessibleInterface(id);
}

ButtonBoard *ButtonBoardAccessible::board() const {
    return static_cast<ButtonBoard *>(widget());
}

int ButtonBoardAccessible::childCount() const {
    // Cells are filled from the first on: those without a button yet (a build under way)
    // are no children.
    return int(board()->placedCount());
}

QAccessibleInterface *ButtonBoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount() || !board()->button(index))
        return nullptr;
    if (const auto it = made.constFind(index); it != made.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *iface = new BoardButtonAccessible(board(), index);
    made.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int ButtonBoardAccessible::indexOfChild(const QAccessibleInterface *child) const {
    const auto *button = dynamic_cast<const BoardButtonAccessible *>(child);
    return button && button->isValid() && button->onBoard(board()) ? int(button->index()) : -1;
}

QAccessibleInterface *ButtonBoardAccessible::focusChild() const {
    return board()->hasFocus() ? child(int(board()->focusCell())) : nullptr;
}

QAccessible::State ButtonBoardAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
}

QAccessibleInterface *ButtonBoardAccessible::childAt(int x, int y) const {
    const qsizetype cell =
        board()->indexOf(board()->buttonAt(board()->mapFromGlobal(QPoint(x, y))));
    return cell >= 0 ? child(int(cell)) : nullptr;
}

void ButtonBoardAccessible::install() {
    QAccessible::installFactory(boardInterface);
}
