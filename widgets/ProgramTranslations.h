#pragma once

class QCoreApplication;

// Loads the program's own translation for the system's language, where one is built in
// (German). The texts the window's design fixes (its captions, hints and the German
// messages) read the same in every language; the translation leaves them as they are.
// Returns whether a translation was found: none for English and the C locale.
bool installProgramTranslations(QCoreApplication &app);
