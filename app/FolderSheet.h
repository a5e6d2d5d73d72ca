#pragma once

#include <QString>

#include <cstdio>

// Writes the contact sheet of folder's glyph files, in board order, on the window colour, to
// the PNG file out, or to its pages when it takes more than one (ContactSheet::pageFile),
// and prints the name of each file written on printed, one a line. With out "-" the sheet
// goes to printed as one PNG instead, and a sheet of more than one page is refused. Says on
// err why when it cannot: the folder cannot be listed or holds no glyph files, or the file
// cannot be written. Runs the event loop of the application object (a QApplication, on any
// platform) until the sheet is written. The exit status: 0 written, 2 not.
int writeFolderSheet(const QString &folder, const QString &out, std::FILE *printed, std::FILE *err);
