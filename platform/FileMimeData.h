#pragma once

#include <QMimeData>
#include <QString>

#include <memory>

// A file as the desktop's programs exchange it, by reference: its URL (text/uri-list) and
// its path as plain text, so that a file manager takes the file itself and an editor or a
// terminal its path.
std::unique_ptr<QMimeData> draggedFileData(const QString &path);
// The same as a file manager puts a copied file on the clipboard: also as
// x-special/gnome-copied-files, which file managers read to paste the file itself.
std::unique_ptr<QMimeData> copiedFileData(const QString &path);
