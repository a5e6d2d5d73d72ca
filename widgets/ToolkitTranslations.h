#pragma once

class QCoreApplication;

// Loads the toolkit's own translations for the system's language (the edit menu of a text
// field, the standard dialogs' texts), where the system has them. The program's own texts
// are untouched: they read the same in every language. Returns whether they were found.
bool installToolkitTranslations(QCoreApplication &app);
