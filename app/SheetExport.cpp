#include "app/SheetExport.h"

#include "errors/Error.h"
#include "glyphs/GlyphReads.h"
#include "widgets/Guarded.h"

#include <QTimer>

SheetExport::SheetExport(const QWidget *style, QObject *parent)
    : QObject(parent)
    , style(style)
    , reads(new GlyphReads(this)) {
    reads->setReadPastFailures(true);
    // What a button of the sheet keeps, made where the files are read: no decoded bitmap
    // waits for this thread.
    reads->setStripFace(QSize(ContactSheet::Button, ContactSheet::Button));
    connect(reads, &GlyphReads::filesRead, this, guardedSlot(this, &SheetExport::drawRead));
}

SheetExport::~SheetExport() = default;

void SheetExport::start(const QString &glyphDir, const QStringList &names, const QString &out,
                        const QBrush &background, const QColor &text,
                        const QList<QByteArray> &rawNames) {
    begin(glyphDir, names, rawNames,
          [&] { sheet.emplace(out, names.size(), style, background, text); });
}

void SheetExport::start(const QString &glyphDir, const QStringList &names, QIODevice &out,
                        const QString &outName, const QBrush &background, const QColor &text,
                        const QList<QByteArray> &rawNames) {
    begin(glyphDir, names, rawNames,
          [&] { sheet.emplace(out, outName, names.size(), style, background, text); });
}

void SheetExport::begin(const QString &glyphDir, const QStringList &names,
                        const QList<QByteArray> &rawNames, const std::function<void()> &makeSheet) {
    reads->stop();
    sheet.reset();
    files = names;
    drawn = 0;
    QString refused = names.isEmpty() ? tr("no glyph files") : QString();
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
    reads->start(glyphDir, names, rawNames);
}

void SheetExport::drawRead() {
    // No exception leaves this slot: it ends the sheet with the failure.
    try {
        GlyphRead read;
        while (sheet && reads->takeNext(read))
            sheet->add(files.at(drawn++), read);
        if (sheet && drawn == files.size()) {
            sheet->finish();
            end(QString());
        }
    } catch (const Error &e) {
        end(e.message());
    }
}

void SheetExport::end(const QString &error) {
    reads->stop();
    sheet.reset();
    Q_EMIT finished(error);
}
