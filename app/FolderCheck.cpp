#include "app/FolderCheck.h"

#include "app/HeadlessRun.h"
#include "common/ControlEscapes.h"
#include "glyphs/GlyphCheckRun.h"

#include <QEventLoop>

namespace {

QByteArray escaped(const QString &text) {
    return escapedControls(text.toUtf8());
}

} // namespace

int checkFolder(const QString &folder, const QString &file, std::FILE *out, std::FILE *err) {
    GlyphFiles files;
    if (file.isEmpty()) {
        std::optional<GlyphFiles> listed = glyphFilesFor(folder, err);
        if (!listed)
            return 2;
        files = std::move(*listed);
    } else {
        files.names = {file};
        files.rawNames = {QByteArray()};
    }
    // The findings name each file by its bytes, escaped: a name that is not UTF-8 keeps its
    // own bytes, and no two files share a name. The files are opened by their own names.
    for (qsizetype n = 0; n < files.names.size(); ++n) {
        QByteArray &raw = files.rawNames[n];
        raw = fileSystemName(files.names[n], raw);
        files.names[n] = QString::fromUtf8(escapedControls(raw));
    }

    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    GlyphCheckRun run;
    QEventLoop loop;
    QObject::connect(&run, &GlyphCheckRun::finished, &loop, &QEventLoop::quit);
    run.start(glyphDir, files.names, files.rawNames);
    loop.exec();

    const QList<GlyphFinding> findings = run.findings();
    for (const GlyphFinding &f : findings) {
        QByteArray line = f.file.toUtf8() + ": " + escaped(f.finding);
        if (!f.detail.isEmpty())
            line += ": " + escaped(f.detail);
        line += '\n';
        std::fputs(line.constData(), out);
    }
    std::fflush(out);
    return findings.isEmpty() ? 0 : 1;
}
