#include "app/ButtonPictures.h"

#include "graphics/Bitmap.h"

#include <QFile>

namespace {

// The picture built into the program as name.bmp, as the window's code has always handed
// its buttons a picture: 32 bits a pixel. None when it is not built in.
QImage builtIn(const QString &name) {
    QFile file(QStringLiteral(":/pictures/%1.bmp").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return loadBitmapHeld(file.readAll()).image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

namespace ButtonPictures {

QImage group() {
    return builtIn(QStringLiteral("group"));
}

QImage disable() {
    return builtIn(QStringLiteral("disable"));
}

QImage update() {
    return builtIn(QStringLiteral("update"));
}

QImage info() {
    return builtIn(QStringLiteral("info"));
}

QImage quit() {
    return builtIn(QStringLiteral("quit"));
}

QImage dirUp() {
    return builtIn(QStringLiteral("dir-up"));
}

QImage dir() {
    return builtIn(QStringLiteral("dir"));
}

} // namespace ButtonPictures
