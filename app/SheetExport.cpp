#include "app/SheetExport.h"

#include "errors/Error.h"
#include "glyphs/GlyphReads.h"
#include "widgets/Guarded.h"

#include <QTimer>

SheetExport::SheetExport(const QWidget *style, ReadingThreads threads, QObject *parent)
    : QObject(parent)
    , style(style)
    , reads(new GlyphReads(std::move(threads), this)) {
    reads->setReadPastFailures(true);
    // What a button of the sheet keeps, made where the files are read: no decoded bitmap
    // waits for this thread.
    reads->setStripFace(QSize(ContactSheet::Button, ContactSheet::Button));
    connect(reads, &GlyphReads::filesRead, this, guardedSlot(this, &SheetExport::drawRead));
}

SheetExport::~SheetExport() = default;

void SheetExport::start(const GlyphFiles &files, const QString &out, const QBrush &background,
                        const QColor &text) {
    begin(files, [&] { sheet.emplace(out, files.size(), style, background, text); });
}

void SheetExport::start(const GlyphFiles &files, QIODevice &out, const QString &outName,
                        const QBrush &background, const QColor &text) {
    begin(files, [&] { sheet.emplace(out, outName, files.size(), style, background, text); });
}

void SheetExport::begin(const GlyphFiles &files, const std::function<void()> &makeSheet) {
    reads->stop();
    sheet.reset();
    drawing = files;
    drawn = 0;
    QString refused = files.isEmpty() ? tr("no glyph files") : QString();
    try {
        if (refused.isEmpty())
            makeSheet();
    } catch (const Error &e) {
        refused = e.message();
    }
    if (!refused.isEmpty()) {
        // Told as the end of a sheet written is: once the caller is back in the event loop.
        QTimer::singleShot(0, this, [this, refused] { guarded([&] { end(refused); }); });
        return;
    }
    reads->start(files);
}

void SheetExport::drawRead() {
    // No exception leaves this slot: it ends the sheet with the failure.
    try {
        GlyphRead read;
        while (sheet && reads->takeNext(read))
            sheet->add(drawing.name(drawn++), read);
        if (sheet && drawn == drawing.size()) {
            sheet->finish();
            end(QString());
        }
    } catch (const Error &e) {
        end(e.message());
    }
}

void SheetExport::end(const QString &error) {
    // Reads and sheet are gone before the signal, so a slot on finished() can call start() again.
    reads->stop();
    sheet.reset();
    Q_EMIT finished(error);
}
