#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <memory>

// A file as the desktop's programs exchange it, by reference: its URL (text/uri-list) and
// its path as plain text, so that a file manager takes the file itself and an editor or a
// terminal its path. rawPath, when given, is the same path as the file system holds it: the
// URL is made from its bytes, so that it names a file whose name is not valid UTF-8.
std::unique_ptr<QMimeData> draggedFileData(const QString &path, const QByteArray &rawPath = {});
// The same as a file manager puts a copied file on the clipboard: also as
// x-special/gnome-copied-files, which file managers read to paste the file itself.
std::unique_ptr<QMimeData> copiedFileData(const QString &path, const QByteArray &rawPath = {});
