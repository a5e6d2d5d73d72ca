#include "platform/SpeedButtonAccessible.h"

#include "platform/SpeedButton.h"

namespace {

QAccessibleInterface *speedButtonInterface(const QString &className, QObject *object) {
    // Asked for each class of an object, most derived first: only for our own.
    if (className != QLatin1StringView(TSpeedButton::staticMetaObject.className()))
        return nullptr;
    auto *button = qobject_cast<TSpeedButton *>(object);
    return button ? new SpeedButtonAccessible(button) : nullptr;
}

} // namespace

SpeedButtonAccessible::SpeedButtonAccessible(TSpeedButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

TSpeedButton *SpeedButtonAccessible::button() const {
    return static_cast<TSpeedButton *>(widget());
}

QString SpeedButtonAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? widget()->toolTip() : name;
    }
    case QAccessible::Description:
        // The hint is the name already.
        return widget()->accessibleDescription();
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

void SpeedButtonAccessible::install() {
    QAccessible::installFactory(speedButtonInterface);
}
