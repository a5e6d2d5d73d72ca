#pragma once

#include <QString>

class QObject;

// Renames the object at path to name within its folder, as a name edited in place asks:
// one step only (no delimiter, not "." or ".."), never over an existing object. Gives the
// new path; raises Error("Umbenennen nach <name> ist fehlgeschlagen") when refused.
QString renameInPlace(const QString &path, const QString &name);

// renameInPlace for a model's setData, which an item editor calls: true, with target set,
// when renamed. A refusal is reported once the editor has closed (a box shown while it is
// open would take its focus, and the lost focus would commit the refused name again), and
// false tells the editor to show the object's real name.
bool renameFromEditor(QObject *model, const QString &path, const QString &name, QString &target);
