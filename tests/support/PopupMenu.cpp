#include "support/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <algorithm>

namespace {

// An item's text as it reads: without the "&" that marks its access letter ("&&" is one "&").
QString shown(const QAction *a) {
    QString out;
    const QString text = a->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && ++i >= text.size())
            break;
        out.append(text.at(i));
    }
    return out;
}

QStringList itemsOf(const QMenu *menu, const QString &prefix) {
    QStringList out;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *a : actions) {
        if (a->isSeparator()) {
            out << prefix + u'-';
        } else if (a->menu()) {
            out << itemsOf(a->menu(), prefix + shown(a) + u'/');
        } else {
            out << prefix + shown(a) + (a->isChecked() ? QStringLiteral(" [x]") : QString());
        }
    }
    return out;
}

QAction *actionNamed(const QMenu *menu, const QString &text) {
    // As the item is written, or as it reads.
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions)
        if (!a->isSeparator() && (a->text() == text || shown(a) == text))
            return a;
    return nullptr;
}

// Whether a menu or one of its submenus is still filling in its items (it says so by its
// "filling" property).
bool filling(const QMenu *menu) {
    if (menu->property("filling").toBool())
        return true;
    const QList<QAction *> actions = menu->actions();
    return std::any_of(actions.begin(), actions.end(),
                       [](const QAction *a) { return a->menu() && filling(a->menu()); });
}

} // namespace

PopupMenu::PopupMenu(const QString &choice)
    : wanted(choice) {
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &PopupMenu::poll);
}

bool PopupMenu::openOn(QWidget *widget, QPoint pos) {
    answered = false;
    fillingSince.invalidate();
    seen.clear();
    timer.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    timer.stop();
    return answered;
}

bool PopupMenu::openByKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers) {
    answered = false;
    fillingSince.invalidate();
    seen.clear();
    timer.start();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
    timer.stop();
    return answered;
}

void PopupMenu::poll() {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || answered || !menu->isVisible())
        return;
    // Items that come in once the menu is open are waited for, a while.
    if (filling(menu)) {
        if (!fillingSince.isValid())
            fillingSince.start();
        if (!fillingSince.hasExpired(10000))
            return;
    }
    answered = true;
    seen = itemsOf(menu, QString());
    place = menu->pos();
    // Down the path of submenus, then Return on the item.
    const QStringList path = wanted.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction *item = actionNamed(menu, path[i]);
        if (!item)
            break;
        menu->setActiveAction(item);
        if (i + 1 == path.size()) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Right);
        menu = item->menu();
    }
    // Nothing (or nothing found) to pick: Escape closes every menu open.
    for (QWidget *open = QApplication::activePopupWidget(); open;
         open = QApplication::activePopupWidget())
        open->close();
}
