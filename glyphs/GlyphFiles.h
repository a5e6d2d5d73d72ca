#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One glyph file: its path as shown, and the same path as the file system holds it, which
// opens the file. The two differ for a name that is not valid UTF-8 (one written by another
// system): it shows U+FFFD for the bytes that are not, and only its own bytes open it.
struct GlyphFile {
    QString path;
    QByteArray rawPath;
};

// The glyph files a board is built from, or a check or a sheet reads: the folder text they
// are in and, for each file, its name as shown and, where the two differ, its name as the
// file system holds it. File n's path is the folder followed by its name. Copies share
// their lists, so the files go by value wherever they go; most names are valid UTF-8, and a
// folder of many files keeps no second copy of them. What opens a file is encoded here and
// nowhere else.
class GlyphFiles {
public:
    GlyphFiles() = default;
    // names in folder (which ends in its delimiter, or is empty for names that are whole
    // paths). rawNames hold, beside each of names, its bytes on the file system where the
    // name's own encoding does not give them, else an empty array; none at all for names
    // that are all valid.
    GlyphFiles(const QString &folder, const QStringList &names,
               const QList<QByteArray> &rawNames = {});

    const QString &folder() const noexcept { return dir; }
    const QStringList &names() const noexcept { return shown; }
    qsizetype size() const noexcept { return shown.size(); }
    bool isEmpty() const noexcept { return shown.isEmpty(); }
    const QString &name(qsizetype n) const { return shown.at(n); }
    // File n's name as the file system holds it.
    QByteArray rawName(qsizetype n) const;
    QString path(qsizetype n) const { return dir + shown.at(n); }
    QByteArray rawPath(qsizetype n) const { return rawDir + rawName(n); }
    GlyphFile file(qsizetype n) const { return {path(n), rawPath(n)}; }
    // The first count files (all of them, sharing the lists, where there are no more).
    GlyphFiles first(qsizetype count) const;
    // The file of name; -1 for none.
    qsizetype indexOf(const QString &name) const { return shown.indexOf(name); }

private:
    QString dir;
    QByteArray rawDir;
    QStringList shown;
    QList<QByteArray> raw; // empty, or one for each of shown
};
