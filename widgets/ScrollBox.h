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

    // New contents to place controls on out of sight, while the current ones stay on show;
    // the same until showNewContents().
    QWidget *newContents();
    // Shows the new contents in place of the current ones, which go whole with their
    // controls: the range fits the new controls, the view starts at the top, and the box
    // is repainted once rather than control by control.
    void showNewContents();

    // Sizes the contents to hold every control placed on it. Runs by itself after controls
    // are added or removed; call it after moving or resizing them.
    void updateRange();

Q_SIGNALS:
    // The new contents are on show in place of the old ones.
    void newContentsShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToControls(QWidget *contents);
    void scheduleRange();

    QWidget *box;
    QWidget *pending = nullptr;
    bool rangePending = false;
};
