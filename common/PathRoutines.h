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

// The folder above dir, as the parent-folder button goes: one trailing delimiter is
// dropped, then the text up to and including its last delimiter is kept ("/a/b/" ->
// "/a/", "/a" -> "/"); the parent of "/" is "/" itself; a text without a delimiter has
// no parent (empty text).
QString parentFolderOf(const QString &dir);
