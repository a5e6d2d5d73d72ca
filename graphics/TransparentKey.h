#pragma once

#include <QImage>

// A glyph's transparent colour is the colour of its bottom-left pixel: no pixel of that
// colour is drawn. A strip of one bit per pixel is the exception: its transparent colour is
// white. Colours compare without alpha: a glyph is drawn opaque.

// The colour of the bottom-left pixel of the image whose first column is left, taken
// opaque. image must not be empty.
QRgb cornerKey(const QImage &image, int left = 0);
// The transparent colour of a whole strip stored at bitDepth bits per pixel: white for one
// bit, else cornerKey(). strip must not be empty.
QRgb stripKey(const QImage &strip, int bitDepth);

// image with every pixel of the colour key made transparent.
QImage withoutColour(QImage image, QRgb key);
// image with every pixel of the colour of its bottom-left pixel made transparent.
QImage transparentByCorner(const QImage &image);
