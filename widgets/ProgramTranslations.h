#pragma once

#include <memory>

class QCoreApplication;
class QLocale;
class QTranslator;

// The program's own catalogue for locale, built into the program: its translation where one
// is built in (German), else the English catalogue, which holds only the English forms of
// the texts with a count ("%n images", "1 image"): English, the C locale and every language
// without a translation read the source texts with them. The texts the window's design fixes
// (its captions, hints and the German messages) read the same in every language; a
// translation leaves them as they are. Null when none can be loaded.
std::unique_ptr<QTranslator> programTranslator(const QLocale &locale);
// Installs the catalogue of the system's language into app. Returns whether it was found.
bool installProgramTranslations(QCoreApplication &app);
