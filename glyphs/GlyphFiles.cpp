#include "glyphs/GlyphFiles.h"

#include <QFile>

GlyphFiles::GlyphFiles(const QString &folder, const QStringList &names,
                       const QList<QByteArray> &rawNames)
    : dir(folder)
    , rawDir(QFile::encodeName(folder))
    , shown(names)
    , raw(rawNames.size() == names.size() ? rawNames : QList<QByteArray>()) {}

QByteArray GlyphFiles::rawName(qsizetype n) const {
    const QByteArray own = raw.isEmpty() ? QByteArray() : raw.at(n);
    return own.isEmpty() ? QFile::encodeName(shown.at(n)) : own;
}

GlyphFiles GlyphFiles::first(qsizetype count) const {
    GlyphFiles files = *this;
    if (count < shown.size()) {
        files.shown = shown.mid(0, count);
        files.raw = raw.mid(0, count);
    }
    return files;
}
