#pragma once

#include "shell/DesktopEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QObject;

// Opening a file with one of the desktop's applications, started from its desktop entry
// (shell/ExecLine.h), detached and never through a shell; this program is never one of
// them. The desktop's database is read and the program started on a thread of their own,
// so that neither waits for storage on the caller's. A failure goes to the error report as
// "<path> kann nicht geöffnet werden. <reason>.", as the desktop opener's do. What is still
// under way when owner goes is dropped. rawPath: the path as the file system holds it.

// Starts app on the file.
void openWithApplication(const DesktopEntry &app, const QString &path, const QByteArray &rawPath,
                         QObject *owner);
// Starts the application whose desktop file id is preferredId on the file, or, where there
// is none such (none chosen, or removed since), the desktop's default for the file's type
// (a MIME type such as "image/bmp").
void openWithPreferred(const QString &preferredId, const QString &type, const QString &path,
                       const QByteArray &rawPath, QObject *owner);
// Opens a file or a folder with the desktop's program for its type through the desktop's
// opener (xdg-open, openWithDesktop), or, where that program is this one, with the next one
// the desktop has for the type.
void openElsewhere(const QString &path, QObject *owner);

// The desktop's applications for a type, the default first (DesktopApplications::forType);
// done(list) is called on owner's thread, unless owner is gone by then.
void findApplicationsFor(const QString &type, QObject *owner,
                         std::function<void(const QList<DesktopEntry> &)> done);
