#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include "graphics/FileReader.h"

#include <memory>
#include <stop_token>

// A bitmap as read from a BMP file, with what the file said about its pixels.
struct TBitmap {
    QImage image;     // null for an empty file (0 x 0)
    int bitDepth = 0; // bits per pixel as stored in the file; 0 when unknown

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool isEmpty() const { return image.isNull() || image.width() == 0 || image.height() == 0; }

    // The colour that stands for "no pixel": white for a bitmap of one bit per pixel, else
    // the colour of the bottom-left pixel. Invalid for an empty bitmap.
    QColor transparentColor() const;
};

class PixelBudget;

// How a file is read, beyond its path.
struct LoadOptions {
    FileReader reader; // reads the file's bytes; pread() when empty
    // When given, the memory that decoding the file takes is claimed from it first, waiting
    // for room, and is given back once the image's pixels are freed, wherever that happens.
    std::shared_ptr<PixelBudget> budget;
    // Ends a wait for room in the budget; the load then gives an empty bitmap.
    std::stop_token stop;
};

// Reads a BMP file. Raises Error with
//   "Datei <path> kann nicht geöffnet werden. <reason>"  when the file cannot be opened or a
//                                                        read of it fails,
//   "Stream-Lesefehler"                                  when it is shorter than a file header,
//   "Bitmap ist ungültig"                                when it is not a readable bitmap.
// An empty file gives an empty bitmap without an error. A pixel the file does not give (one
// its run-length codes leave out, or one past the end of a file cut short) is colour-table
// entry 0, or black in a file without a table (transparent where the file holds alpha): every
// read of a file shows the same picture. Keeps nothing between calls and touches no widget,
// so any thread may load.
TBitmap LoadBitmap(const QString &path, const LoadOptions &options = {});
// The same for the file its path's own bytes name (a name that is not valid UTF-8).
TBitmap loadBitmapRaw(const QByteArray &rawPath, const LoadOptions &options = {});
// The same for a file's bytes already in memory, such as a picture built into the program.
TBitmap loadBitmapHeld(const QByteArray &bytes);
