#include "app/FolderSheet.h"

#include "app/HeadlessRun.h"
#include "app/SheetExport.h"
#include "widgets/Guarded.h"

#include <QEventLoop>
#include <QFile>
#include <QWidget>

int writeFolderSheet(const QString &folder, const QString &out, std::FILE *printed,
                     std::FILE *err) {
    const std::optional<GlyphFiles> found = glyphFilesFor(folder, err);
    if (!found)
        return 2;
    const GlyphFiles &files = *found;
    const bool toStream = out == QStringLiteral("-");
    // A reader of standard output takes one picture: pages laid end to end are none.
    if (toStream && ContactSheet::pageCount(files.size()) > 1)
        return refuseRun(ContactSheet::tr("%1: %n glyph files take more than one page of %2, "
                                          "which standard output cannot hold; name a file "
                                          "OUT.png for the pages",
                                          nullptr, int(files.size()))
                             .arg(folder)
                             .arg(ContactSheet::PageRows),
                         err);

    // Its style, palette and font are the application's: the buttons are drawn with them.
    const QWidget style;
    const QBrush background = style.palette().window();
    const QColor text = style.palette().color(QPalette::WindowText);
    // The reads' own threads and pixel budget: no window shares them.
    SheetExport writing(&style, ReadingThreads());
    QEventLoop loop;
    QString failure;
    QObject::connect(&writing, &SheetExport::finished, &loop, [&](const QString &error) {
        guarded([&] {
            failure = error;
            loop.quit();
        });
    });
    QFile stream;
    if (toStream) {
        if (!stream.open(printed, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return refuseRun(stream.errorString(), err);
        writing.start(files, stream, ContactSheet::tr("standard output"), background, text);
    } else {
        writing.start(files, out, background, text);
    }
    loop.exec();
    if (!failure.isEmpty())
        return refuseRun(failure, err);
    if (!toStream)
        for (const QString &file : ContactSheet::pageFiles(out, files.size()))
            std::fputs((QFile::encodeName(file) + '\n').constData(), printed);
    std::fflush(printed);
    return 0;
}
