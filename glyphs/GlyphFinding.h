#pragma once

#include <QString>

// One thing wrong with a glyph file.
struct GlyphFinding {
    QString file;    // the file's name, without its folder
    QString finding; // what is wrong, in a few words
    QString detail;  // where, and how much

    bool operator==(const GlyphFinding &) const = default;
};
