#include "shell/FileMimeData.h"

#include "shell/RawPath.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

QUrl urlOf(const QString &path, const QByteArray &rawPath) {
    // A path's text names the file unless its name is not valid UTF-8.
    if (rawPath.isEmpty() || QFile::encodeName(path) == rawPath)
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return rawFileUrl(rawPath);
}

} // namespace

std::unique_ptr<QMimeData> draggedFileData(const QString &path, const QByteArray &rawPath) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({urlOf(path, rawPath)});
    data->setText(path);
    return data;
}

std::unique_ptr<QMimeData> copiedFileData(const QString &path, const QByteArray &rawPath) {
    auto data = draggedFileData(path, rawPath);
    // "copy" (not "cut"), then the file's URL: pasting leaves the file where it is.
    data->setData(QStringLiteral("x-special/gnome-copied-files"),
                  "copy\n" + urlOf(path, rawPath).toEncoded());
    return data;
}
