#include "controls/SpeedButtonAccessible.h"

#include "controls/SpeedButton.h"

#include <QAction>

namespace {

QAccessibleInterface *speedButtonInterface(const QString &className, QObject *object) {
    // Asked for each class of an object, most derived first: only for our own.
    if (className != QLatin1StringView(TSpeedButton::staticMetaObject.className()))
        return nullptr;
    auto *button = qobject_cast<TSpeedButton *>(object);
    return button ? new SpeedButtonAccessible(button) : nullptr;
}

// A caption as it reads: "&&" is an ampersand, a single "&" marks the mnemonic.
QString withoutMnemonics(const QString &caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i >= caption.size())
            break;
        out.append(caption.at(i));
    }
    return out;
}

} // namespace

QString speedButtonName(const QString &caption, const QString &hint) {
    const QString reads = withoutMnemonics(caption);
    return reads.isEmpty() ? hint : reads;
}

QString speedButtonDescription(const QString &name, const QString &hint) {
    return hint == name ? QString() : hint;
}

SpeedButtonAccessible::SpeedButtonAccessible(TSpeedButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

TSpeedButton *SpeedButtonAccessible::button() const {
    return static_cast<TSpeedButton *>(widget());
}

QAccessible::Role SpeedButtonAccessible::role() const {
    return button()->groupIndex() != 0 ? QAccessible::CheckBox : QAccessible::Button;
}

QString SpeedButtonAccessible::text(QAccessible::Text t) const {
    const QWidget *w = widget();
    switch (t) {
    case QAccessible::Name: {
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
        return speedButtonName(button()->text(), w->toolTip());
    }
    case QAccessible::Description:
        if (!w->accessibleDescription().isEmpty())
            return w->accessibleDescription();
        return speedButtonDescription(text(QAccessible::Name), w->toolTip());
    case QAccessible::Accelerator: {
        const QStringList keys = keyBindingsForAction(pressAction());
        return keys.value(0);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State SpeedButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const TSpeedButton *b = button();
    s.pressed = b->isDown() || b->isLatched();
    if (b->groupIndex() != 0) {
        s.checkable = true;
        s.checked = b->isLatched();
    }
    return s;
}

QStringList SpeedButtonAccessible::actionNames() const {
    return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void SpeedButtonAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction() && widget()->isEnabled())
        button()->click();
}

QStringList SpeedButtonAccessible::keyBindingsForAction(const QString &actionName) const {
    QStringList keys;
    if (actionName != pressAction())
        return keys;
    if (!button()->shortcut().isEmpty())
        keys << button()->shortcut().toString(QKeySequence::NativeText);
    const QList<QAction *> actions = widget()->actions();
    for (const QAction *action : actions)
        if (!action->shortcut().isEmpty())
            keys << action->shortcut().toString(QKeySequence::NativeText);
    return keys;
}

void SpeedButtonAccessible::install() {
    QAccessible::installFactory(speedButtonInterface);
}
