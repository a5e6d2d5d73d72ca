#include "platform/OpenWithDesktop.h"

#include "platform/Error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void openWithDesktop(const QString &path) {
    // The path goes as a URL to the desktop's opener, never through a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        throw Error(QStringLiteral("%1 kann nicht geöffnet werden").arg(path));
}
