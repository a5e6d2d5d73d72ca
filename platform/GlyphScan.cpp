#include "platform/GlyphScan.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <numeric>
#include <vector>

namespace {

// The names of a folder's entries as the file system holds them. Qt's own listing leaves
// out every name that is not valid UTF-8, so the folder is read here.
QList<QByteArray> rawEntries(const QString &folder) {
    QList<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

GlyphFiles scanGlyphFiles(const QString &glyphDir) {
    const QString start = glyphDir.mid(glyphDir.lastIndexOf(u'/') + 1);
    const QRegularExpression match(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(start) +
                                            QStringLiteral(".*\\.bmp")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    GlyphFiles found;
    for (const QByteArray &raw : rawEntries(scannedFolderOf(glyphDir))) {
        const QString name = QFile::decodeName(raw);
        if (match.match(name).hasMatch()) {
            found.names << name;
            found.rawNames << (QFile::encodeName(name) == raw ? QByteArray() : raw);
        }
    }

    // A collator of this call's own: collators are not shared between threads.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<qsizetype> order(std::size_t(found.names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return collator.compare(found.names[a], found.names[b]) < 0;
    });
    GlyphFiles sorted;
    sorted.names.reserve(found.names.size());
    sorted.rawNames.reserve(found.names.size());
    for (const qsizetype n : order) {
        sorted.names << found.names[n];
        sorted.rawNames << found.rawNames[n];
    }
    return sorted;
}

QByteArray fileSystemName(const QString &name, const QByteArray &raw) {
    return raw.isEmpty() ? QFile::encodeName(name) : raw;
}

QString scannedFolderOf(const QString &glyphDir) {
    const qsizetype cut = glyphDir.lastIndexOf(u'/') + 1;
    return cut > 0 ? glyphDir.left(cut) : QDir::currentPath();
}
