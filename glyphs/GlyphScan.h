#pragma once

#include "glyphs/GlyphFiles.h"

#include <QString>

// What a scan of a folder found: its glyph files, in the folder text the scan was given,
// and the system's error number when the folder could not be listed (no files then); 0
// when it was.
struct GlyphScan {
    GlyphFiles files;
    int listingError = 0;
};

// The glyph files a folder text names: the text followed directly by "*.bmp", so that
// whatever follows its last delimiter is the start of the names looked for. Every entry
// counts (hidden ones, folders), and the names come sorted by the user's locale without
// regard to letter case. Empty when nothing matches or the folder cannot be listed (its
// listingError says why). Reads the file system: call it off the user-interface thread.
GlyphScan scanGlyphFiles(const QString &glyphDir);

// The folder such a scan looks in: the text up to its last delimiter, or the working folder
// for a text without one.
QString scannedFolderOf(const QString &glyphDir);
