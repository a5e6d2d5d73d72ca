#pragma once

#include "glyphs/GlyphReads.h"

#include <QString>

// A glyph file read as the board reads it: its bitmap, or the loader's message.
GlyphRead readGlyph(const QString &path);
// Writes a file that begins as a bitmap and is none ("Bitmap ist ungültig").
bool writeBrokenGlyph(const QString &path);
