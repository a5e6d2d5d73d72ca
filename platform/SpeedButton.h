#pragma once

#include "platform/Bitmap.h"

#include <QAbstractButton>

// A speed button: never takes the focus, shows a glyph strip of one to four images (up,
// disabled, held down, latched down), and latches down as a member of a group: buttons
// with the same non-zero group index and the same parent form a group.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    TBitmap strip;
    int glyphCount = 1;
    int group = 0;
    bool allUp = false;
    bool latched = false;
    bool isFlat = false;
    qint32 tagValue = 0;
};
