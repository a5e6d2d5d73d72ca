#pragma once

#include "platform/Bitmap.h"

#include <QAbstractButton>

#include <array>

// A speed button: never takes the focus, shows a glyph strip of one to four images (up,
// disabled, held down, latched down), and latches down as a member of a group: buttons
// with the same non-zero group index and the same parent form a group.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    // Themed: the Qt style's push button. Classic: the two-pixel push-button frame the
    // button draws itself, with a checkerboard face while latched.
    enum class Look { Themed, Classic };

    explicit TSpeedButton(QWidget *parent = nullptr);

    // The glyph strip and how many images it holds.
    void setGlyph(const TBitmap &glyph);
    void setGlyph(const QImage &glyph);
    const TBitmap &glyph() const noexcept { return strip; }
    int numGlyphs() const noexcept { return glyphCount; }
    // Takes the low eight bits of n: 0 keeps the number, 1 to 4 are taken, 5 to 255 give 4.
    void setNumGlyphs(int n);

    int groupIndex() const noexcept { return group; }
    void setGroupIndex(int index);
    bool allowAllUp() const noexcept { return allUp; }
    void setAllowAllUp(bool allow);
    // Latched down. Has no effect on a button with group index 0.
    bool down() const noexcept { return latched; }
    void setDown(bool down);

    bool flat() const noexcept { return isFlat; }
    void setFlat(bool flat);

    qint32 tag() const noexcept { return tagValue; }
    void setTag(qint32 tag) { tagValue = tag; }

    Look look() const noexcept { return frameLook; }
    void setLook(Look look);

    // The area inside the frame, where the glyph (and a caption below it) is placed.
    QRect faceRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum GlyphState { Up, Disabled, Held, Latched, StateCount };

    GlyphState glyphState() const;
    // The image shown in a state, with its transparent pixels cleared; made on first use.
    const QImage &glyphFor(GlyphState state) const;
    QImage makeGlyph(GlyphState state) const;
    QImage stripImage(int index) const;
    QRect paintFrame(QPainter &p, GlyphState state) const;
    void forgetGlyphs();

    TBitmap strip;
    int glyphCount = 1;
    int group = 0;
    bool allUp = false;
    bool latched = false;
    bool isFlat = false;
    qint32 tagValue = 0;
    Look frameLook = Look::Themed;

    mutable QImage rgbStrip;
    mutable std::array<QImage, StateCount> glyphs;
    mutable std::array<bool, StateCount> glyphReady{};
};
