#pragma once

#include <QByteArrayView>
#include <QString>

// What each fuzz target does with one input. Each returns an empty text when the program
// handled the input as it must, else what went wrong; a crash, a hang or a leak is left to
// the sanitizers and to libFuzzer. The unit tests run the same functions over the seeds
// and over every input a fuzz run found (tst_fuzzinputs).
namespace FuzzTargets {

// The input as a glyph file: read by LoadBitmap, set on a speed button as the board does,
// and every look of the button drawn. A file may only be refused with the texts for a
// bad bitmap.
QString bitmap(QByteArrayView input);

// The input as a settings file: every key it names can be read; one write (its section,
// key and value taken from the input) reads back as written and leaves every other line
// as it was, or is refused and leaves the file alone.
QString iniFile(QByteArrayView input);

// The input as a shortcut file: read with or without a target, and the two agree.
QString shellLink(QByteArrayView input);

} // namespace FuzzTargets
