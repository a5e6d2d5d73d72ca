#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The glyph files of a folder: their names as shown, and beside each its name as the file
// system holds it. They differ for a name that is not valid UTF-8 (one written by another
// system): it shows U+FFFD for the bytes that are not UTF-8, and only its own bytes open it.
struct GlyphFiles {
    QStringList names;
    QList<QByteArray> rawNames;
};

// The glyph files a folder text names: the text followed directly by "*.bmp", so that
// whatever follows its last delimiter is the start of the names looked for. Every entry
// counts (hidden ones, folders), and the names come sorted by the user's locale without
// regard to letter case. Empty when nothing matches or the folder cannot be listed. Reads
// the file system: call it off the user-interface thread.
GlyphFiles scanGlyphFiles(const QString &glyphDir);

// The full paths of names, files of the folder glyphDir (which ends in its delimiter).
QStringList glyphPaths(const QString &glyphDir, const QStringList &names);
// The same for names as the file system holds them (GlyphFiles::rawNames).
QList<QByteArray> glyphRawPaths(const QString &glyphDir, const QList<QByteArray> &rawNames);

// The folder such a scan looks in: the text up to its last delimiter, or the working folder
// for a text without one.
QString scannedFolderOf(const QString &glyphDir);
