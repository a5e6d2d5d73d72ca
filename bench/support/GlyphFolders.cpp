#include "GlyphFolders.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// A strip of `images` 16 x 16 images on a magenta ground, with the number of colours the
// depth asks for: Qt saves an indexed image of up to 16 colours at 4 bits, more at 8 bits,
// and a true-colour image at 24 bits.
QImage strip(int n) {
    const int images = 1 + n % 4;
    const int depth = (n / 4) % 3; // 0: 4 bits, 1: 8 bits, 2: 24 bits
    QImage img(16 * images, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int i = 0; i < images; ++i)
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x) {
                const int shade = depth == 0   ? (x + y) % 3 * 60
                                  : depth == 1 ? x * 10 + y
                                               : x * y * 7;
                img.setPixel(i * 16 + x, y,
                             QColor::fromHsv((n * 7 + i * 40) % 360, 200, 55 + shade % 200).rgb());
            }
    if (depth == 2)
        return img;
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

const char *GlyphFolders::name(Kind kind) {
    return kind == Kind::Generated ? "generated" : "examples";
}

QString GlyphFolders::folder(Kind kind, int count) {
    return make(kind, count).dir.path() + u'/';
}

QStringList GlyphFolders::files(Kind kind, int count) {
    return make(kind, count).paths;
}

const GlyphFolders::Folder &GlyphFolders::make(Kind kind, int count) {
    std::unique_ptr<Folder> &slot = made[{kind, count}];
    if (slot)
        return *slot;
    slot = std::make_unique<Folder>();
    const QDir examples(QStringLiteral(MOSAIKON_EXAMPLES));
    const QStringList originals =
        examples.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    for (int n = 0; n < count; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
        QString path;
        if (kind == Kind::Generated) {
            path = slot->dir.filePath(QStringLiteral("g%1.bmp").arg(number));
            strip(n).save(path, "BMP");
        } else {
            const QString &original = originals.at(n % originals.size());
            path = slot->dir.filePath(QStringLiteral("e%1-%2").arg(number, original));
            QFile::copy(examples.filePath(original), path);
        }
        slot->paths << path;
    }
    return *slot;
}
