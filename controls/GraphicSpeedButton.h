#pragma once

#include "graphics/Bitmap.h"
#include "graphics/GlyphStrip.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <memory>

class ButtonBoard;
class QPainter;
class QWidget;

// A speed button as a graphic control: no window-system widget of its own. It holds what a
// speed button shows and how it behaves (a glyph strip of one to four images: up, disabled,
// held down, latched down; group index, all-up, latched; hint and tag) and draws itself; the
// widget that hosts it paints it and hands it the mouse. Buttons with the same non-zero
// group index on one ButtonBoard form a group. The TSpeedButton widget draws through one of
// these, so that both look alike to the pixel.
class GraphicSpeedButton {
public:
    // Themed: the Qt style's push button. Classic: the two-pixel push-button frame the
    // button draws itself, with a checkerboard face while latched.
    enum class Look : quint8 { Themed, Classic };

    GraphicSpeedButton() = default;
    // A button on host at geometry, in the host's coordinates.
    GraphicSpeedButton(ButtonBoard *host, const QRect &geometry);
    GraphicSpeedButton(const GraphicSpeedButton &) = delete;
    GraphicSpeedButton &operator=(const GraphicSpeedButton &) = delete;

    ButtonBoard *host() const noexcept { return board; }
    QRect geometry() const noexcept { return rect; }
    // Of a button on no host: where it is drawn. Size it before the glyph is set.
    void setGeometry(const QRect &geometry) { rect = geometry; }

    // The glyph strip and how many images it holds. Of images larger than the button's face
    // the button keeps only the part its size can show; captionHeight: the height of a
    // caption below the picture, 0 for none.
    void setGlyph(const TBitmap &glyph, int captionHeight = 0);
    // The same with the strip made already, for a face of the button's size without a
    // caption (off the user-interface thread, say).
    void setStrip(GlyphStrip made);
    bool hasGlyph() const noexcept { return !strip.isEmpty(); }
    QSize glyphSize() const noexcept { return strip.size(); }
    int numGlyphs() const noexcept { return glyphCount; }
    // Takes the low eight bits of n: 0 keeps the number, 1 to 4 are taken, 5 to 255 give 4
    // (GlyphStrip::MaxImages).
    void setNumGlyphs(int n);
    // The number of images setNumGlyphs(n) leaves a button that shows current.
    static constexpr int numGlyphsFor(int n, int current) noexcept {
        const int low = n & 0xFF;
        return low == 0 ? current : std::min(low, GlyphStrip::MaxImages);
    }

    int groupIndex() const noexcept { return group; }
    void setGroupIndex(int index);
    bool allowAllUp() const noexcept { return allUp; }
    void setAllowAllUp(bool allow) { allUp = allow; }
    // Latched down as a group member; setting it has no effect with group index 0. The
    // other latched button of the group on the same host comes up.
    bool isLatched() const noexcept { return latched; }
    void setLatched(bool latch);
    // Held down by the mouse.
    bool isDown() const noexcept { return down; }
    void setDown(bool held);
    bool isEnabled() const noexcept { return enabled; }
    void setEnabled(bool enable);

    bool flat() const noexcept { return isFlat; }
    void setFlat(bool flat);
    Look look() const noexcept { return frameLook; }
    void setLook(Look look);
    QString caption() const { return texts ? texts->caption : QString(); }
    void setCaption(const QString &caption);

    // The hint: the host's for its button where it gives them (ButtonBoard::setHints), else
    // the button's own.
    QString toolTip() const;
    void setToolTip(const QString &tip);
    qint32 tag() const noexcept { return tagValue; }
    void setTag(qint32 tag) { tagValue = tag; }

    // A click, as the mouse gives it: a group member latches (or, allowed to, comes up),
    // then the host tells of the click. Nothing for a disabled button.
    void click();
    // What a click does to the latched state, before the click is told.
    void nextCheckState();

    // Drawn in the button's own coordinates (0, 0 at its top left), with style's style,
    // palette and font; hot: the pointer rests on it.
    void paint(QPainter &p, const QWidget *style, bool hot) const;
    // The area inside the frame, where the glyph (and a caption below it) is placed, in the
    // button's own coordinates.
    QRect faceRect(const QWidget *style) const;
    // Where the image of the look the button shows now is drawn (the part inside the face
    // shows); empty without a glyph.
    QRect imageRect(const QWidget *style) const;

private:
    enum GlyphState { Up, Disabled, Held, Latched };

    GlyphState glyphState() const;
    int captionHeight(const QWidget *style) const;
    QPoint shiftIn(GlyphState state) const;
    QPoint imageAt(GlyphState state, const QRect &face, QSize image, int textHeight) const;
    // The image a state shows, with its transparent pixels cleared. Made at each paint, so
    // that a button keeps no drawn copies of its strip.
    GlyphStrip::Image lookFor(GlyphState state, const QPalette &palette) const;
    QRect paintFrame(QPainter &p, const QWidget *style, GlyphState state, bool hot) const;
    void changed();

    // The texts of a button that has them (a caption, a hint of its own), apart from the
    // button: the many buttons of a board have neither, and stay the smaller for it.
    struct Texts {
        QString hint;
        QString caption;
    };
    Texts &ownTexts();

    ButtonBoard *board = nullptr;
    QRect rect;
    GlyphStrip strip;
    std::unique_ptr<Texts> texts;
    qint32 tagValue = 0;
    int group = 0;
    quint8 glyphCount = 1;
    Look frameLook = Look::Themed;
    bool allUp = false;
    bool latched = false;
    bool down = false;
    bool enabled = true;
    bool isFlat = false;
};
