#pragma once

#include <QFont>

// The font the program's windows are designed for: "Microsoft Sans Serif" at 11 pixels
// (8 points at 96 dots per inch); fontconfig substitutes a sans-serif face where it lacks it.
QFont designedWindowFont();
