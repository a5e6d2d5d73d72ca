#include "support/GlyphFiles.h"

#include "errors/Error.h"

#include <QFile>

GlyphRead readGlyph(const QString &path) {
    GlyphRead read;
    try {
        read.glyph = LoadBitmap(path);
    } catch (const Error &e) {
        read.failed = true;
        read.error = e.message();
    }
    return read;
}

bool writeBrokenGlyph(const QString &path) {
    QFile broken(path);
    const QByteArray bytes = QByteArray("BM") + QByteArray(60, 'x');
    return broken.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           broken.write(bytes) == bytes.size();
}
