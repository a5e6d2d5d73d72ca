#include "platform/GlyphScan.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

QStringList scanGlyphFiles(const QString &glyphDir) {
    const QString start = glyphDir.mid(glyphDir.lastIndexOf(u'/') + 1);
    const QRegularExpression match(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(start) +
                                            QStringLiteral(".*\\.bmp")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QStringList found;
    QDirIterator it(scannedFolderOf(glyphDir),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (match.match(name).hasMatch())
            found << name;
    }

    // A collator of this call's own: collators are not shared between threads.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(found.begin(), found.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return found;
}

QStringList glyphPaths(const QString &glyphDir, const QStringList &names) {
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths << glyphDir + name;
    return paths;
}

QString scannedFolderOf(const QString &glyphDir) {
    const qsizetype cut = glyphDir.lastIndexOf(u'/') + 1;
    return cut > 0 ? glyphDir.left(cut) : QDir::currentPath();
}
