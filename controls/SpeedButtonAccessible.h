#pragma once

#include <QAccessibleWidget>

class TSpeedButton;

// A speed button's name: its caption as it reads, or, as on the board where buttons carry
// none, its hint. Its description: the hint, unless it is the name already.
QString speedButtonName(const QString &caption, const QString &hint);
QString speedButtonDescription(const QString &name, const QString &hint);

// What assistive technology is told of a speed button: a button named by its accessible
// name, its caption or, as on the board where buttons carry none, by its hint; pressed
// while held or latched down, and pressed by its one action, whose keys are those of the
// button's own actions. A toggle (a button with a group index) is a check box, as toolkits
// show a toggle button: checkable, checked while latched, and told when that changes.
class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton *button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // Makes the interface of every speed button one of these. Qt asks for a widget's
    // interface each time it is shown, whether or not anything listens: made straight from
    // its class, a board of buttons is built faster than through Qt's generic lookup.
    static void install();

private:
    TSpeedButton *button() const;
};
