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
    const QString glyphDir = folder.endsWith(u'/') ? folder : folder + u'/';
    GlyphFiles listed(glyphDir, {file});
    if (file.isEmpty()) {
        std::optional<GlyphFiles> found = glyphFilesFor(folder, err);
        if (!found)
            return 2;
        listed = std::move(*found);
    }
    // The findings name each file by its bytes, escaped: a name that is not UTF-8 keeps its
    // own bytes, and no two files share a name. The files are opened by their own names.
    QStringList names;
    QList<QByteArray> rawNames;
    names.reserve(listed.size());
    rawNames.reserve(listed.size());
    for (qsizetype n = 0; n < listed.size(); ++n) {
        rawNames << listed.rawName(n);
        names << QString::fromUtf8(escapedControls(rawNames.last()));
    }

    // The reads' own threads and pixel budget: no window shares them.
    GlyphCheckRun run{ReadingThreads()};
    QEventLoop loop;
    QObject::connect(&run, &GlyphCheckRun::finished, &loop, &QEventLoop::quit);
    run.start(GlyphFiles(glyphDir, names, rawNames));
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
