#pragma once

#include "controls/ButtonBoard.h"
#include "glyphs/GlyphReads.h"
#include "graphics/PngStream.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
class QWidget;

// A picture of glyph files for a review, one row each: the file name, then the file's four
// looks (up, disabled, held down, latched down) as a board button draws them, at 1 x and
// at 2 x, on a background. The rows are drawn a band at a time and each band is written out
// as soon as it is full, so that the memory it takes stays the same however many rows there
// are. A file that cannot be read is named with the reader's message and drawn blank.
//
// Viewers and image libraries refuse a picture much taller than 16,000 pixels, so a sheet
// with more rows than a page holds is written as pages of PageRows rows, each a PNG file of
// its own laid out as the first (pageFile).
class ContactSheet {
    Q_DECLARE_TR_FUNCTIONS(ContactSheet)

public:
    // A look is drawn on a button of the board's size.
    static constexpr int Button = ButtonBoard::ButtonSize;
    static constexpr int Gap = 6;
    static constexpr int NameWidth = 220;
    static constexpr int RowHeight = 2 * Button + Gap;
    // Rows drawn before they are written out.
    static constexpr int BandRows = 64;
    // The tallest page: ImageMagick's default policy, for one, reads nothing taller.
    static constexpr int MaxPageHeight = 16000;
    static constexpr int PageRows = MaxPageHeight / RowHeight;

    // Writes the sheet of count files to the PNG file path, or to the files pageFile names
    // when it takes more than one page, drawn with the style, palette and font of style, with
    // text in the colour text on background. Raises Error when a file cannot be written.
    ContactSheet(const QString &path, qsizetype count, const QWidget *style,
                 const QBrush &background, const QColor &text);
    // Writes the sheet, which must fit one page, to out (standard output), which messages
    // call name.
    ContactSheet(QIODevice &out, const QString &name, qsizetype count, const QWidget *style,
                 const QBrush &background, const QColor &text);

    // The next file's row: read holds its bitmap, or the strip a button of Button x Button
    // keeps of it (GlyphReads::setStripFace), or the loader's error.
    void add(const QString &name, const GlyphRead &read);
    // Writes what is left; the sheet is complete.
    void finish();

    // The pages a sheet of count files takes.
    static qsizetype pageCount(qsizetype count);
    // The file page (from 0) of a sheet of pages pages written to path: path itself for a
    // single page, else path with the page's number from 1, in three digits or as many as the
    // last one needs, put before its suffix ("set.png": "set-001.png", "set-002.png" ...).
    static QString pageFile(const QString &path, qsizetype page, qsizetype pages);
    // Every file of a sheet of count files written to path, in order.
    static QStringList pageFiles(const QString &path, qsizetype count);
    // The size of a page of rows rows.
    static QSize sizeFor(qsizetype rows);
    // Where look (0: up, 1: disabled, 2: held, 3: latched) of a page's row n lies at scale 1
    // or 2.
    static QRect lookRect(qsizetype row, int look, int scale);

private:
    ContactSheet(QIODevice *out, const QString &path, qsizetype count, const QWidget *style,
                 const QBrush &background, const QColor &text);
    void startPage();
    void writeBand();

    QIODevice *out; // where the single page goes instead of a file, or null
    QString path;   // of the file, or of its pages; the name of out
    qsizetype count;
    const QWidget *style;
    QBrush background;
    QColor text;
    std::optional<PngStream> png; // the page being written
    QImage band;
    qsizetype page = 0;
    qsizetype pageTop = 0;  // the rows of the pages before
    qsizetype pageRows = 0; // the rows of this page
    qsizetype rows = 0;     // added
    int bandFilled = 0;     // rows drawn in band
};
