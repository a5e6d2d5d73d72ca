#pragma once

#include <QScrollArea>

// A scroll box: controls are placed by pixel on its contents; it scrolls vertically (and
// horizontally) when they reach beyond what it shows.
class TScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TScrollBox(QWidget *parent = nullptr);

    // The parent for the controls placed on the box.
    QWidget *contents() const noexcept { return box; }

    // Sizes the contents to hold every control placed on it. Runs by itself after
    // controls are added, moved or removed; call it to have the range at once.
    void updateRange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleRange();

    QWidget *box;
    bool rangePending = false;
};
