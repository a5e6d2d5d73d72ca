#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ButtonBoard;
class GraphicSpeedButton;

// What assistive technology is told of a board of graphic speed buttons: a panel whose
// children are its buttons, each made when a tool first asks for it (a board is built
// without any) and kept until the board goes.
class ButtonBoardAccessible : public QAccessibleWidget {
public:
    explicit ButtonBoardAccessible(ButtonBoard *board);
    ~ButtonBoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // The button the board's focus mark is on, while the board has the focus.
    QAccessibleInterface *focusChild() const override;
    // Focusable, though no Tab stop: its window gives it the focus by a key.
    QAccessible::State state() const override;

    // Makes the interface of every board one of these.
    static void install();

private:
    ButtonBoard *board() const;

    // The board's cell of each child made so far, and its interface's id.
    mutable QHash<qsizetype, QAccessible::Id> made;
};
