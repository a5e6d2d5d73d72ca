#include "platform/FileMimeData.h"

#include <QFileInfo>
#include <QUrl>

std::unique_ptr<QMimeData> draggedFileData(const QString &path) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    data->setText(path);
    return data;
}

std::unique_ptr<QMimeData> copiedFileData(const QString &path) {
    auto data = draggedFileData(path);
    // "copy" (not "cut"), then the file's URL: pasting leaves the file where it is.
    data->setData(QStringLiteral("x-special/gnome-copied-files"),
                  "copy\n" + QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
    return data;
}
