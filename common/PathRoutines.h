#pragma once

#include <QString>

// The folder delimiter of paths on this platform. A drive letter has no meaning here, so
// the rules that look for a delimiter look for this character alone.
inline constexpr QChar DirDelimiter = u'/';

// name without its extension: everything in front of the last ".", wherever it stands
// ("a.b.c" -> "a.b"; "/my.tools/readme" -> "/my").
QString RemoveExtension(const QString &name);

// A full file name from a folder, a name and a default extension. ext loses a leading
// "."; a name without any "." gets ext; a name holding a delimiter, or an empty dir,
// is taken as complete.
QString MakeFileName(const QString &dir, const QString &name, const QString &ext);

// dir with a trailing delimiter; empty text stays empty.
QString AddDirDelimiter(const QString &dir);
