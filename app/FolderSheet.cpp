#include "app/FolderSheet.h"

#include "platform/ContactSheet.h"
#include "platform/Error.h"
#include "platform/GlyphReads.h"
#include "platform/GlyphScan.h"

#include <QEventLoop>
#include <QWidget>

namespace {

int refused(const QString &message, std::FILE *err) {
    std::fputs((QStringLiteral("mosaikon: ") + message + u'\n').toLocal8Bit().constData(), err);
    return 2;
}

} // namespace

int writeFolderSheet(const QString &folder, const QString &out, std::FILE *err) {
    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList names = scanGlyphFiles(glyphDir);
    if (names.isEmpty())
        return refused(ContactSheet::tr("%1: no glyph files").arg(folder), err);
    QStringList paths;
    for (const QString &name : names)
        paths << glyphDir + name;

    // Its style, palette and font are the application's: the buttons are drawn with them.
    const QWidget style;
    QString failure;
    try {
        ContactSheet sheet(out, names.size(), &style, style.palette().window(),
                           style.palette().color(QPalette::WindowText));
        GlyphReads reads;
        reads.setReadPastFailures(true);
        QEventLoop loop;
        qsizetype drawn = 0;
        QObject::connect(&reads, &GlyphReads::filesRead, &loop, [&] {
            // No exception leaves this slot: it ends the loop with the failure.
            try {
                GlyphRead read;
                while (reads.takeNext(read))
                    sheet.add(names.at(drawn++), read);
                if (drawn == names.size()) {
                    sheet.finish();
                    loop.quit();
                }
            } catch (const Error &e) {
                failure = e.message();
                reads.stop();
                loop.quit();
            }
        });
        reads.start(paths);
        loop.exec();
    } catch (const Error &e) {
        failure = e.message();
    }
    return failure.isEmpty() ? 0 : refused(failure, err);
}
