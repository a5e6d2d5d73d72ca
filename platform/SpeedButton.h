#pragma once

#include "platform/Bitmap.h"
#include "platform/GlyphStrip.h"

#include <QAbstractButton>

// A speed button: never takes the focus, shows a glyph strip of one to four images (up,
// disabled, held down, latched down), and latches down as a member of a group: buttons
// with the same non-zero group index and the same parent form a group. Added to a
// DragButtonGroup, it can be dragged.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    // Themed: the Qt style's push button. Classic: the two-pixel push-button frame the
    // button draws itself, with a checkerboard face while latched.
    enum class Look { Themed, Classic };

    explicit TSpeedButton(QWidget *parent = nullptr);

    // The glyph strip and how many images it holds. Of images larger than the button's face
    // the button keeps only the part its size can show (of a button not sized yet, the part
    // a face of 64 x 64 pixels can show): size it first.
    void setGlyph(const TBitmap &glyph);
    void setGlyph(const QImage &glyph);
    bool hasGlyph() const noexcept { return !strip.isEmpty(); }
    QSize glyphSize() const noexcept { return strip.size(); }
    int numGlyphs() const noexcept { return glyphCount; }
    // Takes the low eight bits of n: 0 keeps the number, 1 to 4 are taken, 5 to 255 give 4.
    void setNumGlyphs(int n);

    int groupIndex() const noexcept { return group; }
    void setGroupIndex(int index);
    bool allowAllUp() const noexcept { return allUp; }
    void setAllowAllUp(bool allow);
    // Latched down (as a group member stays down; Qt's isDown() is being held by the mouse).
    // Setting it has no effect on a button with group index 0.
    bool isLatched() const noexcept { return latched; }
    void setLatched(bool latch);

    bool flat() const noexcept { return isFlat; }
    void setFlat(bool flat);

    qint32 tag() const noexcept { return tagValue; }
    void setTag(qint32 tag) { tagValue = tag; }

    Look look() const noexcept { return frameLook; }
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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    enum GlyphState { Up, Disabled, Held, Latched };

    GlyphState glyphState() const;
    int captionHeight() const;
    // How far a held or latched button draws its picture from where an up one does.
    QPoint shiftIn(GlyphState state) const;
    // Where the image (of the given size) of a look is drawn on the face.
    QPoint imageAt(GlyphState state, const QRect &face, QSize image) const;
    // Whether any part of the button lies within its window, not cut off by a parent.
    bool inView() const;
    // The image a state shows, with its transparent pixels cleared. Made at each paint, so
    // that a button keeps no drawn copies of its strip.
    GlyphStrip::Image lookFor(GlyphState state) const;
    QRect paintFrame(QPainter &p, GlyphState state) const;

    GlyphStrip strip;
    int glyphCount = 1;
    int group = 0;
    bool allUp = false;
    bool latched = false;
    bool isFlat = false;
    qint32 tagValue = 0;
    Look frameLook = Look::Themed;
    // The repaint a button asks for when shown: asked for, and whether it has been painted
    // since.
    enum class ShowRepaint : quint8 { None, Asked, Painted };
    ShowRepaint showRepaint = ShowRepaint::None;
};
