#include "platform/Bitmap.h"

#include "platform/Error.h"

#include <QImageReader>

// A first reader; the exact error texts and the bit depth come with the board.
TBitmap LoadBitmap(const QString &path) {
    QImageReader reader(path, "bmp");
    TBitmap bmp;
    bmp.image = reader.read();
    if (bmp.image.isNull())
        throw Error(QStringLiteral("Bitmap ist ungültig"));
    bmp.bitDepth = bmp.image.depth();
    return bmp;
}
