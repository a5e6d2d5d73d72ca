#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Opens a file or a folder with the program the desktop has for it (its file manager for a
// folder), through the desktop's opener (xdg-open), started in the background. When the
// opening fails, because the desktop has no program for the file's type or that program or
// the opener cannot be found, the error report shows "<path> kann nicht geöffnet werden."
// with the reason, as it shows a handler's error. The opener belongs to owner: it is ended
// with it, if still running then. rawPath, when given, is the same path as the file system
// holds it: the opener gets it as a file URL made from its bytes, which names a file whose
// name is not valid UTF-8.
void openWithDesktop(const QString &path, QObject *owner, const QByteArray &rawPath = {});

// How a failed opening is told: "<path> kann nicht geöffnet werden. <reason>".
QString cannotOpen(const QString &path, const QString &reason);
// The reason when the desktop has no program for a type of file.
QString noProgramFor(const QString &type);
