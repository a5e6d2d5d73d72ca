#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The glyph files of a folder: their names as shown, and beside each its name as the file
// system holds it where the two differ, empty where the name's own encoding gives its bytes.
// They differ for a name that is not valid UTF-8 (one written by another system): it shows
// U+FFFD for the bytes that are not UTF-8, and only its own bytes open it. Most names are
// valid, and a folder of many files keeps no second copy of them.
struct GlyphFiles {
    QStringList names;
    QList<QByteArray> rawNames; // one for each of names
    // The system's error number when the folder could not be listed (no names then); 0 when
    // it was.
    int listingError = 0;
};

// The bytes that name a file on the file system: raw, one of GlyphFiles::rawNames, or the
// encoding of name where raw is empty.
QByteArray fileSystemName(const QString &name, const QByteArray &raw);

// The glyph files a folder text names: the text followed directly by "*.bmp", so that
// whatever follows its last delimiter is the start of the names looked for. Every entry
// counts (hidden ones, folders), and the names come sorted by the user's locale without
// regard to letter case. Empty when nothing matches or the folder cannot be listed (its
// listingError says why). Reads
// the file system: call it off the user-interface thread.
GlyphFiles scanGlyphFiles(const QString &glyphDir);

// The folder such a scan looks in: the text up to its last delimiter, or the working folder
// for a text without one.
QString scannedFolderOf(const QString &glyphDir);
