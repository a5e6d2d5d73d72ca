#pragma once

#include <QString>

#include <cstdio>

// Checks the glyph files of folder and writes one line per finding to out,
// "name: finding: detail", in the files' board order. Needs no display, only a running
// application object (QCoreApplication will do) whose event loop it runs until the check is
// done. The exit status: 0 without findings, 1 with.
int checkFolder(const QString &folder, std::FILE *out);
