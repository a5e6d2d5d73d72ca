#include "shell/RawPath.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool rawPathExists(const QByteArray &rawPath) {
    struct stat info {};
    return ::stat(rawPath.constData(), &info) == 0;
}

QUrl rawFileUrl(const QByteArray &rawPath) {
    const QByteArray absolute =
        rawPath.startsWith('/') ? rawPath : QFile::encodeName(QDir::currentPath()) + '/' + rawPath;
    return QUrl::fromEncoded("file://" + absolute.toPercentEncoding("/"), QUrl::StrictMode);
}
