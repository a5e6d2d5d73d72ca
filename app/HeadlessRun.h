#pragma once

#include "app/CommandLine.h"
#include "glyphs/GlyphScan.h"

#include <QString>

#include <cstdio>
#include <optional>

// What the runs without a window (the check and the sheet) share.

// Runs request, a Check or a Sheet: finds out what its path names, waiting for the storage
// however long it takes, then checks or writes the sheet. The exit status.
int runWithoutWindow(const StartRequest &request);

// Writes "mosaikon: message" as a line to err; the exit status of a run that is refused, 2.
int refuseRun(const QString &message, std::FILE *err);

// The glyph files of folder, in the folder with its final delimiter, for such a run. None,
// with the reason written to err, when the folder cannot be listed or holds no glyph files:
// nothing to check is no clean check.
std::optional<GlyphFiles> glyphFilesFor(const QString &folder, std::FILE *err);
