#pragma once

#include "graphics/Bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class LoupeView;

// A small tool window that shows a glyph file's four looks side by side (up, disabled, held
// down, latched down), each as a board button draws it on its face, magnified with a pixel
// grid, and the strip's transparent colour. One window serves every glyph shown in it.
class TGlyphLoupe : public QWidget {
    Q_OBJECT

public:
    // Each pixel of a look is shown as Zoom x Zoom pixels.
    static constexpr int Zoom = 8;

    explicit TGlyphLoupe(QWidget *parent = nullptr);

    // Shows the glyph file at path as it is on disk now, and brings the window up. Raises the
    // bitmap loader's Error and leaves the window as it was when the file cannot be read.
    // rawPath, when given, is the same path as the file system holds it, and opens the file.
    void showFile(const QString &path, const QByteArray &rawPath = {});
    // Reads the file shown again: the window closes when the file is gone, and shows blank
    // looks when it cannot be read.
    void reload();
    const QString &file() const noexcept { return path; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The four looks' images as a board button draws them, one pixel a pixel, and the number
    // of images the button takes the strip for.
    struct Looks {
        std::array<QImage, 4> images;
        int count = 1;
    };

    void showGlyph(const TBitmap &glyph, bool readable);
    Looks drawnLooks(const TBitmap &glyph);

    QString path;
    QByteArray rawPath; // what opens the file at path
    bool placed = false;
    std::array<LoupeView *, 4> views{};
    QLabel *swatch = nullptr;
    QLabel *swatchName = nullptr;
};
