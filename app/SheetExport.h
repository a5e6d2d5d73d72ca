#pragma once

#include "glyphs/ContactSheet.h"
#include "glyphs/GlyphFiles.h"
#include "glyphs/ReadingThreads.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class GlyphReads;
class QIODevice;
class QWidget;

// The contact sheet of glyph files being written: the files are read off the user-interface
// thread, as the board reads them but past any that fail, and each row is drawn as its file
// comes in, in list order.
class SheetExport : public QObject {
    Q_OBJECT

public:
    // style: the widget whose style, palette and font the buttons are drawn with. The files
    // are read on threads, within their pixel budget.
    SheetExport(const QWidget *style, ReadingThreads threads, QObject *parent = nullptr);
    ~SheetExport() override;

    // Writes to the PNG file out, or to its pages (ContactSheet::pageFile), the sheet of files
    // on background, with their names in the colour text. finished() follows.
    void start(const GlyphFiles &files, const QString &out, const QBrush &background,
               const QColor &text);
    // The same, to the stream out (standard output), which messages call outName; the sheet
    // must fit one page.
    void start(const GlyphFiles &files, QIODevice &out, const QString &outName,
               const QBrush &background, const QColor &text);

Q_SIGNALS:
    // The sheet is written, or could not be: error says why.
    void finished(const QString &error);

private:
    void begin(const GlyphFiles &files, const std::function<void()> &makeSheet);
    void drawRead();
    void end(const QString &error);

    const QWidget *style;
    GlyphReads *reads;
    std::optional<ContactSheet> sheet;
    GlyphFiles drawing;
    qsizetype drawn = 0;
};
