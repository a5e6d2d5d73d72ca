#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

// A top-level window whose place and size are those of its outer frame, as they are stored
// and restored between runs.
class TForm : public QWidget {
    Q_OBJECT

public:
    // designedFrame: the frame around the client area that the outer sizes are designed for,
    // used until the window system tells the real one.
    explicit TForm(QMargins designedFrame, QWidget *parent = nullptr);

    // The outer rectangle: what setOuterRect() was given while the user has not moved or
    // resized the window since, so that a stored rectangle read back unchanged does not
    // drift from run to run; otherwise the frame's rectangle.
    QRect outerRect() const;
    // Places the window's frame at r. A rectangle that lies wholly off every screen is
    // moved onto the primary screen, so that the window can always be reached.
    void setOuterRect(const QRect &r);

    // r moved onto the primary screen when it lies wholly off every screen.
    static QRect reachableRect(const QRect &r);

private:
    QMargins frame() const;

    QMargins designed;
    QRect requested; // as given to setOuterRect
    QRect applied;   // pos() and size() right after applying it
};
