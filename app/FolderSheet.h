#pragma once

#include <QString>

#include <cstdio>

// Writes the contact sheet of folder's glyph files, in board order, to the PNG file out, on
// the window colour, and says on err why when it cannot: the folder cannot be listed or holds
// no glyph files, or the file cannot be written. Runs the event loop of the application object (a
// QApplication, on any platform) until the sheet is written. The exit status: 0 written, 2 not.
int writeFolderSheet(const QString &folder, const QString &out, std::FILE *err);
