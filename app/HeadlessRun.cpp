#include "app/HeadlessRun.h"

#include "app/FolderCheck.h"
#include "app/FolderSheet.h"
#include "app/StartPath.h"

#include <QCoreApplication>

#include <cstring>

int refuseRun(const QString &message, std::FILE *err) {
    std::fputs((QStringLiteral("mosaikon: ") + message + u'\n').toLocal8Bit().constData(), err);
    std::fflush(err);
    return 2;
}

std::optional<GlyphFiles> glyphFilesFor(const QString &folder, std::FILE *err) {
    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    GlyphScan found = scanGlyphFiles(glyphDir);
    if (found.listingError) {
        refuseRun(QCoreApplication::translate("HeadlessRun", "%1: cannot be read (%2)")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(found.listingError))),
                  err);
        return std::nullopt;
    }
    if (found.files.isEmpty()) {
        refuseRun(QCoreApplication::translate("HeadlessRun", "%1: no glyph files").arg(folder),
                  err);
        return std::nullopt;
    }
    return found.files;
}

int runWithoutWindow(const StartRequest &request) {
    const StartPath target = StartPath::lookAt(request.path, request.given);
    if (!target.taken())
        return refuseRun(target.refusal, stderr);
    if (request.action == StartRequest::Action::Sheet)
        return writeFolderSheet(target.folder, request.sheet, stdout, stderr);
    return checkFolder(target.folder, target.file, stdout, stderr);
}
