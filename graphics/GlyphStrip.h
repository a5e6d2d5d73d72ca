#pragma once

#include "graphics/Bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

// What a speed button keeps of its glyph strip. A strip whose images a face shows whole is
// kept whole, in the format it was loaded in (common 24- and 32-bit files at three bytes a
// pixel, indexed colour at one). Of larger images it keeps only the part a face up to a
// given size shows, drawn in place or shifted by a pixel as a held or latched button draws
// it (with a pixel more to the upper left, which the embossed look reads), and each image's
// transparent colour: memory per button stays bounded whatever the strip's size. It keeps
// that for every number of images, so the number may be set after the strip.
class GlyphStrip {
public:
    // A strip holds up to four images, one for each look of a button: up, disabled, held
    // down, latched down.
    static constexpr int MaxImages = 4;

    // One image of the strip.
    struct Image {
        QImage pixels;        // the part kept, as opaque ARGB32
        QPoint origin;        // where that part lies in the image
        QSize size;           // the whole image's size
        QRgb transparent = 0; // the colour of the image's bottom-left pixel
    };

    // Where a picture `picture` pixels long starts on a face `face` long, along one side: at
    // half the room beside it, (room + 1) / 2 in integer terms, so that an odd pixel lies
    // before it; a picture longer than the face hangs over it by the same reckoning. The
    // face's drawing places its image so, and what a strip keeps of a large image is what a
    // face placing it so shows.
    static constexpr int centredAt(int face, int picture) noexcept {
        return (face - picture + 1) / 2;
    }

    GlyphStrip();
    // face: the largest face the images are to be shown on; caption: the height of a caption
    // placed below the picture, 0 for none.
    GlyphStrip(const TBitmap &bitmap, QSize face, int caption);
    GlyphStrip(const GlyphStrip &other);
    GlyphStrip &operator=(const GlyphStrip &other);
    GlyphStrip(GlyphStrip &&) noexcept;
    GlyphStrip &operator=(GlyphStrip &&) noexcept;
    ~GlyphStrip();

    bool isEmpty() const noexcept { return stripSize.isEmpty(); }
    // The size of the whole strip as it was loaded.
    QSize size() const noexcept { return stripSize; }
    // White for a strip of one bit per pixel, else the colour of its bottom-left pixel.
    QRgb transparentColour() const noexcept { return key; }
    // Image index (0-based) of the strip taken as count images (1 to MaxImages); without pixels
    // when they are less than a pixel wide.
    Image image(int index, int count) const;

private:
    struct Part;

    void keep(const QImage &image);
    // Pixels r of the image kept, as opaque ARGB32.
    QImage keptPixels(const QRect &r) const;

    // The whole strip, or the parts kept side by side, in one block: the rows, then the
    // colour table. An image of its own would cost a button more than most strips' pixels.
    QByteArray kept;
    QSize keptSize;
    int keptStride = 0;
    int keptColours = 0;
    QImage::Format keptFormat = QImage::Format_Invalid;
    std::unique_ptr<Part> part; // which parts are kept; none when the strip is kept whole
    QSize stripSize;
    QRgb key = 0;
};
