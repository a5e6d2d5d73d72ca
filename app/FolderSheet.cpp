#include "app/FolderSheet.h"

#include "app/SheetExport.h"
#include "glyphs/GlyphScan.h"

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
    const GlyphFiles found = scanGlyphFiles(glyphDir);
    const QStringList &names = found.names;
    if (names.isEmpty())
        return refused(ContactSheet::tr("%1: no glyph files").arg(folder), err);

    // Its style, palette and font are the application's: the buttons are drawn with them.
    const QWidget style;
    SheetExport writing(&style);
    QEventLoop loop;
    QString failure;
    QObject::connect(&writing, &SheetExport::finished, &loop, [&](const QString &error) {
        failure = error;
        loop.quit();
    });
    writing.start(glyphDir, names, out, style.palette().window(),
                  style.palette().color(QPalette::WindowText), found.rawNames);
    loop.exec();
    return failure.isEmpty() ? 0 : refused(failure, err);
}
