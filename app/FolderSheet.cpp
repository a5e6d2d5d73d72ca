#include "app/FolderSheet.h"

#include "app/HeadlessRun.h"
#include "app/SheetExport.h"

#include <QEventLoop>
#include <QWidget>

int writeFolderSheet(const QString &folder, const QString &out, std::FILE *err) {
    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    const std::optional<GlyphFiles> found = glyphFilesFor(folder, err);
    if (!found)
        return 2;

    // Its style, palette and font are the application's: the buttons are drawn with them.
    const QWidget style;
    SheetExport writing(&style);
    QEventLoop loop;
    QString failure;
    QObject::connect(&writing, &SheetExport::finished, &loop, [&](const QString &error) {
        failure = error;
        loop.quit();
    });
    writing.start(glyphDir, found->names, out, style.palette().window(),
                  style.palette().color(QPalette::WindowText), found->rawNames);
    loop.exec();
    return failure.isEmpty() ? 0 : refuseRun(failure, err);
}
