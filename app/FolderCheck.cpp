#include "app/FolderCheck.h"

#include "glyphs/GlyphCheckRun.h"
#include "glyphs/GlyphScan.h"

#include <QEventLoop>

int checkFolder(const QString &folder, std::FILE *out) {
    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    GlyphCheckRun run;
    QEventLoop loop;
    QObject::connect(&run, &GlyphCheckRun::finished, &loop, &QEventLoop::quit);
    const GlyphFiles files = scanGlyphFiles(glyphDir);
    run.start(glyphDir, files.names, files.rawNames);
    loop.exec();

    const QList<GlyphFinding> findings = run.findings();
    for (const GlyphFinding &f : findings) {
        const QString line = f.file + QStringLiteral(": ") + f.finding +
                             (f.detail.isEmpty() ? QString() : QStringLiteral(": ") + f.detail) +
                             u'\n';
        std::fputs(line.toLocal8Bit().constData(), out);
    }
    std::fflush(out);
    return findings.isEmpty() ? 0 : 1;
}
