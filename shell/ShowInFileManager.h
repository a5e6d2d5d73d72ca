#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Shows a file in the desktop's file manager, selected in its folder, by the file manager's
// call for it on the session bus (org.freedesktop.FileManager1.ShowItems). Where no file
// manager answers there (no bus, no such service, an error), the folder is opened with the
// desktop's program for folders instead (openElsewhere), never with this program. The
// call waits on no one: its answer comes back to owner's thread, and is dropped once owner
// is gone. rawPath: the path as the file system holds it.
void showInFileManager(const QString &path, QObject *owner, const QByteArray &rawPath = {});
