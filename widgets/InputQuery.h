#pragma once

#include <QString>

// A modal one-line input box centred on the screen, with the buttons "OK" (Enter) and
// "Abbrechen" (Escape); the field takes at most 255 characters. value gives the field's
// first text and receives what was entered; false when the box was cancelled.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
