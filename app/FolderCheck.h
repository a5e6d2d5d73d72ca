#pragma once

#include <QString>

#include <cstdio>

// Checks the glyph files of folder, or only its file named file when that is not empty, and
// writes one line per finding to out, "name: finding: detail", in the files' board order,
// with control characters escaped (escapedControls()). Why there is nothing to check goes to
// err. Needs no display, only a running application object (QCoreApplication will do) whose
// event loop it runs until the check is done. The exit status: 0 without findings, 1 with,
// 2 when the folder cannot be listed or holds no glyph files.
int checkFolder(const QString &folder, const QString &file, std::FILE *out, std::FILE *err);
