#pragma once

#include <QString>

// Renames the object at path to name within its folder, as a name edited in place asks:
// one step only (no delimiter, not "." or ".."), never over an existing object. Gives the
// new path; raises Error("Umbenennen nach <name> ist fehlgeschlagen") when refused.
QString RenameInPlace(const QString &path, const QString &name);
