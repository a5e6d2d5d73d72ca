#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// Answers the next context menu that opens, as a person would: notes its items and picks
// one with the keyboard (or closes it with Escape), so that a test never hangs on a menu.
class PopupMenu : public QObject {
    Q_OBJECT

public:
    // choice: the item to pick, as "Item" or "Submenu/Item" (as the item's text is, or as
    // it is shown, without the mark of its access key); empty to close the menu. A menu
    // that fills in items once open is answered when it has them.
    explicit PopupMenu(const QString &choice = {});

    // Opens the context menu of widget at pos (its own coordinates), as a right click does,
    // and returns once the menu has been answered. False when no menu opened.
    bool openOn(QWidget *widget, QPoint pos);
    // Opens the context menu of the widget with the keyboard focus by a key, and returns once
    // the menu has been answered. False when no menu opened.
    bool openByKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Where the menu opened, on the screen.
    QPoint openedAt() const noexcept { return place; }

    // The menu's items, as "Item", "Item [x]" for a checked one, "-" for a separator and
    // "Submenu/Item" for those of a submenu; each as it reads, without the "&" of its access
    // letter (a choice names items so too).
    const QStringList &items() const noexcept { return seen; }

private:
    void poll();

    QString wanted;
    QTimer timer;
    QStringList seen;
    QPoint place;
    bool answered = false;
    QElapsedTimer fillingSince; // since when a menu open has been filling in items
};
