#pragma once

#include <QList>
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

    // The outer rectangle: what setOuterRect() placed while the user has not moved or
    // resized the window since, so that a stored rectangle read back unchanged does not
    // drift from run to run; otherwise the frame's rectangle as the window system tells it.
    // Where the window system keeps the place to itself, the corner is the one given.
    QRect outerRect() const;
    // Places the window's frame at r, fitted onto a screen (onScreenRect). Until the window
    // system tells the real frame the designed one is assumed; once it is known (after the
    // window is mapped), the window is placed again so that its frame lies at r exactly.
    void setOuterRect(const QRect &r);

    // r moved so that it lies wholly inside the area it overlaps most, as little as it
    // takes; shrunk to the area along a side where it is larger. A rectangle off every area
    // is centred on the first one.
    static QRect fittedRect(const QRect &r, const QList<QRect> &areas);
    // fittedRect over the screens' available areas, the primary screen's first.
    static QRect onScreenRect(const QRect &r);

protected:
    bool event(QEvent *event) override;
    // Whether the window is being fitted into the frame the window manager has just drawn
    // (a size change that is not the user's).
    bool fittingToFrame() const noexcept { return fitting; }

private:
    // Whether the window system puts a window where the program asks and tells where it is.
    static bool placesWindows();
    // Whether the window is still where and as large as setOuterRect() put it: neither the
    // user nor the window manager has moved or resized it since.
    bool asApplied() const;
    QMargins frame() const;
    void applyRequested();

    QMargins designed;
    QRect given;           // as given to setOuterRect
    QRect requested;       // that, moved onto a screen
    QRect applied;         // pos() and size() right after applying it
    QMargins appliedFrame; // the frame it was applied with
    bool fitting = false;
};
