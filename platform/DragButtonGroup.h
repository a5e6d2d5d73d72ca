#pragma once

#include <QButtonGroup>
#include <QPoint>
#include <QPointer>

// A button group that also tells when one of its buttons is dragged: pressed with the left
// button and moved beyond the platform's drag distance before it is let go. One group serves
// any number of buttons without a connection or an event filter for each: its buttons tell
// it of their presses and moves themselves (TSpeedButton does).
class DragButtonGroup : public QButtonGroup {
    Q_OBJECT

public:
    explicit DragButtonGroup(QObject *parent = nullptr);

    // From a button of the group: pressed with the left button at pos, in its own coordinates.
    void pressedAt(QAbstractButton *button, QPoint pos);
    // From a button of the group: whether its mouse moving to pos with buttons held makes
    // its press a drag. Told once a press; the button then takes its press back and calls
    // drag().
    bool startsDrag(QAbstractButton *button, QPoint pos, Qt::MouseButtons buttons);
    // Tells that button is being dragged.
    void drag(QAbstractButton *button);

Q_SIGNALS:
    void buttonDragged(QAbstractButton *button);

private:
    QPointer<QAbstractButton> pressed;
    QPoint pressPos;
};
