#pragma once

#include <QByteArray>
#include <QUrl>

// Files named by their paths' own bytes: a name that is not valid UTF-8 has no text that
// opens it, as its text shows U+FFFD for the bytes that are not UTF-8.

// Whether there is an entry at rawPath.
bool rawPathExists(const QByteArray &rawPath);
// The file URL of rawPath, absolute, with its bytes percent-encoded as they are.
QUrl rawFileUrl(const QByteArray &rawPath);
