#pragma once

#include "glyphs/GlyphReads.h"
#include "graphics/PngStream.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// A picture of glyph files for a review, one row each: the file name, then the file's four
// looks (up, disabled, held down, latched down) as a board button draws them, at 1 x and
// at 2 x, on a background. The rows are drawn a band at a time and each band is written out
// as soon as it is full, so that the memory it takes stays the same however many rows there
// are. A file that cannot be read is named with the reader's message and drawn blank.
class ContactSheet {
    Q_DECLARE_TR_FUNCTIONS(ContactSheet)

public:
    static constexpr int Button = 26;
    static constexpr int Gap = 6;
    static constexpr int NameWidth = 220;
    static constexpr int RowHeight = 2 * Button + Gap;
    // Rows drawn before they are written out.
    static constexpr int BandRows = 64;

    // Writes to the PNG file path the sheet of count files, drawn with the style, palette
    // and font of style, with text in the colour text on background. Raises Error when the
    // file cannot be written.
    ContactSheet(const QString &path, qsizetype count, const QWidget *style,
                 const QBrush &background, const QColor &text);

    // The next file's row: read holds its bitmap, or the strip a button of Button x Button
    // keeps of it (GlyphReads::setStripFace), or the loader's error.
    void add(const QString &name, const GlyphRead &read);
    // Writes what is left; the file is complete.
    void finish();

    static QSize sizeFor(qsizetype count);
    // Where look (0: up, 1: disabled, 2: held, 3: latched) of row n lies at scale 1 or 2.
    static QRect lookRect(qsizetype row, int look, int scale);

private:
    void writeBand();

    PngStream png;
    const QWidget *style;
    QBrush background;
    QColor text;
    QImage band;
    qsizetype rows = 0;
    int bandFilled = 0; // rows drawn in band
};
