#pragma once

#include "glyphs/ContactSheet.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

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
    // style: the widget whose style, palette and font the buttons are drawn with.
    explicit SheetExport(const QWidget *style, QObject *parent = nullptr);
    ~SheetExport() override;

    // Writes to the PNG file out, or to its pages (ContactSheet::pageFile), the sheet of the
    // files names of the folder glyphDir (which ends in its delimiter) on background, with
    // names in the colour text; rawNames, where given, are the names as the file system holds
    // them where they differ (GlyphFiles::rawNames), which those files are read by.
    // finished() follows.
    void start(const QString &glyphDir, const QStringList &names, const QString &out,
               const QBrush &background, const QColor &text,
               const QList<QByteArray> &rawNames = {});
    // The same, to the stream out (standard output), which messages call outName; the sheet
    // must fit one page.
    void start(const QString &glyphDir, const QStringList &names, QIODevice &out,
               const QString &outName, const QBrush &background, const QColor &text,
               const QList<QByteArray> &rawNames = {});

Q_SIGNALS:
    // The sheet is written, or could not be: error says why.
    void finished(const QString &error);

private:
    void begin(const QString &glyphDir, const QStringList &names, const QList<QByteArray> &rawNames,
               const std::function<void()> &makeSheet);
    void drawRead();
    void end(const QString &error);

    const QWidget *style;
    GlyphReads *reads;
    std::optional<ContactSheet> sheet;
    QStringList files;
    qsizetype drawn = 0;
};
