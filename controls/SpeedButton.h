#pragma once

#include "controls/GraphicSpeedButton.h"
#include "graphics/Bitmap.h"

#include <QAbstractButton>

// A speed button of its own widget, for the few on a window's panels (the board's are
// graphic controls on a ButtonBoard): never takes the focus, shows a glyph strip of one to
// four images (up, disabled, held down, latched down), and latches down as a member of a
// group: buttons with the same non-zero group index and the same parent form a group. It
// is drawn as a GraphicSpeedButton is, by one.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    // Themed: the Qt style's push button. Classic: the two-pixel push-button frame the
    // button draws itself, with a checkerboard face while latched.
    using Look = GraphicSpeedButton::Look;

    explicit TSpeedButton(QWidget *parent = nullptr);

    // The glyph strip and how many images it holds. Of images larger than the button's face
    // the button keeps only the part its size can show (of a button not sized yet, the part
    // a face of 64 x 64 pixels can show): size it first.
    void setGlyph(const TBitmap &glyph);
    void setGlyph(const QImage &glyph);
    bool hasGlyph() const noexcept { return drawn.hasGlyph(); }
    QSize glyphSize() const noexcept { return drawn.glyphSize(); }
    int numGlyphs() const noexcept { return drawn.numGlyphs(); }
    // Takes the low eight bits of n: 0 keeps the number, 1 to 4 are taken, 5 to 255 give 4.
    void setNumGlyphs(int n);

    int groupIndex() const noexcept { return drawn.groupIndex(); }
    void setGroupIndex(int index);
    bool allowAllUp() const noexcept { return drawn.allowAllUp(); }
    void setAllowAllUp(bool allow);
    // Latched down (as a group member stays down; Qt's isDown() is being held by the mouse).
    // Setting it has no effect on a button with group index 0.
    bool isLatched() const noexcept { return drawn.isLatched(); }
    void setLatched(bool latch);

    bool flat() const noexcept { return drawn.flat(); }
    void setFlat(bool flat);

    qint32 tag() const noexcept { return drawn.tag(); }
    void setTag(qint32 tag) { drawn.setTag(tag); }

    Look look() const noexcept { return drawn.look(); }
    void setLook(Look look);

    // The area inside the frame, where the glyph (and a caption below it) is placed.
    QRect faceRect() const;
    // Where the image of the look the button shows now is drawn (the part inside the face
    // shows); empty without a glyph.
    QRect imageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void nextCheckState() override;
    bool event(QEvent *event) override;

private:
    // The drawn button brought in line with the widget's own state.
    const GraphicSpeedButton &synced() const;
    // Whether any part of the button lies within its window, not cut off by a parent.
    bool inView() const;

    // What the button shows, and how; the widget's size, enabled and held states are
    // brought into it before it is drawn or asked.
    mutable GraphicSpeedButton drawn;
    // The repaint a button asks for when shown: asked for, and whether it has been painted
    // since.
    enum class ShowRepaint : quint8 { None, Asked, Painted };
    ShowRepaint showRepaint = ShowRepaint::None;
};
