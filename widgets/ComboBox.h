#pragma once

#include <QComboBox>

class QKeyEvent;

// An editable combo box that completes what is typed from its items: when a typed
// character makes the beginning of an item (letter case ignored), that item is selected
// and the field shows the typed part, in the case it was typed, followed by the rest of
// the item, the rest selected so that the next character replaces it. Backspace takes the
// completed rest off and selects no item. The text typed is never changed to an item's
// case, not while typing nor when the field is left; text entered is not put into the list.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool completeTyping(const QKeyEvent *event);
    void selectNoItem();
};
