#pragma once

#include "shell/DesktopEntry.h"

#include <QByteArray>
#include <QList>

// The command line that starts an application on one file, from its desktop entry's Exec
// key: split into the program and its arguments by the entry's own quoting (never by a
// shell), its field codes replaced: %f and %F by the file's path, %u and %U by its URL, %i
// by the icon, %c by the name, %k by the entry's file, %% by "%". An Exec line that names no
// file gets the path as its last argument. Each word as bytes, so that a path whose name is
// not valid UTF-8 reaches the program as the file system holds it.
struct ExecLine {
    QByteArray program; // as the Exec line names it
    QList<QByteArray> arguments;

    // rawPath: the file's absolute path as the file system holds it. Raises Error when the
    // line cannot be split (a quote left open) or holds no program.
    static ExecLine expand(const DesktopEntry &entry, const QByteArray &rawPath);
};
