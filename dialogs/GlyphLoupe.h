#pragma once

#include "glyphs/GlyphFiles.h"
#include "graphics/Bitmap.h"
#include "graphics/GlyphStrip.h"
#include "shell/BackgroundJobs.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QLabel;
class LoupeView;
class PixelBudget;

// A small tool window that shows a glyph file's four looks side by side (up, disabled, held
// down, latched down), each as a board button draws it on its face, magnified with a pixel
// grid, and the strip's transparent colour. One window serves every glyph shown in it.
// Its files are read off the user-interface thread: a file on storage that is slow, or does
// not answer, holds up nothing but the loupe's next look.
class TGlyphLoupe : public QWidget {
    Q_OBJECT

public:
    // Each pixel of a look is shown as Zoom x Zoom pixels.
    static constexpr int Zoom = 8;
    // Reads one file by its path's own bytes; runs on a thread of its own.
    using Loader = std::function<TBitmap(const QByteArray &rawPath)>;

    // Files are decoded within budget, the pixel budget of the glyphs the program reads;
    // without one, outside any.
    explicit TGlyphLoupe(std::shared_ptr<PixelBudget> budget, QWidget *parent = nullptr);

    // Reads the glyph file as it is on disk now, then shows it and brings the window up.
    // When the file cannot be read, the bitmap loader's error is reported and the window
    // stays as it was.
    void showFile(const GlyphFile &file);
    // Reads the file shown again: the window closes when the file is gone, and shows blank
    // looks when it cannot be read. A file still being read to be shown is read again.
    void reload();
    const QString &file() const noexcept { return path; }

    // Reads with load instead of loadBitmapRaw, from the next read on.
    void setLoader(Loader load) { loader = std::move(load); }

Q_SIGNALS:
    // The latest file asked for has been read, and the window shows what it holds (or has
    // closed, or reported the file's error).
    void fileRead();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Up, disabled, held down, latched down: one for each image a strip may hold.
    static constexpr int LookCount = GlyphStrip::MaxImages;

    // The four looks' images as a board button draws them, one pixel a pixel, and the number
    // of images the button takes the strip for.
    struct Looks {
        std::array<QImage, LookCount> images;
        int count = 1;
    };

    // What a read found: the glyph, the loader's failure, or no file at all.
    struct Found {
        TBitmap glyph;
        std::exception_ptr failure;
        bool gone = false;
    };

    void read(const QString &file, const QByteArray &rawFile, bool toShow);
    void take(const QString &file, const QByteArray &rawFile, bool toShow, const Found &found);
    void showGlyph(const TBitmap &glyph, bool readable);
    Looks drawnLooks(const TBitmap &glyph);

    std::shared_ptr<PixelBudget> budget;
    QString path;
    QByteArray rawPath; // what opens the file at path
    bool placed = false;
    Loader loader;
    std::uint64_t latest = 0; // the read whose result is taken; the others' are dropped
    QString showing;          // the file being read to be shown, while it is
    QByteArray rawShowing;
    BackgroundJobs reads{this};
    std::array<LoupeView *, LookCount> views{};
    QLabel *swatch = nullptr;
    QLabel *swatchName = nullptr;
};
