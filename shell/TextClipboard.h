#pragma once

#include <QString>

// Puts text on the clipboard as plain text, replacing what was there: on the clipboard that
// Ctrl+V pastes and, where the window system keeps a primary selection as well (X11), on
// that too, so that a middle click pastes it.
void copyTextToClipboard(const QString &text);
