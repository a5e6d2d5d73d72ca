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

GlyphFolders::GlyphFolders()
    : ownRoot(std::make_unique<QTemporaryDir>())
    , rootPath(ownRoot->path()) {}

GlyphFolders::GlyphFolders(const QString &root)
    : rootPath(root) {}

QString GlyphFolders::folder(Kind kind, int count) {
    return make(kind, count).path;
}

QStringList GlyphFolders::files(Kind kind, int count) {
    return make(kind, count).paths;
}

const GlyphFolders::Folder &GlyphFolders::make(Kind kind, int count) {
    const auto found = made.find({kind, count});
    if (found != made.end())
        return found->second;
    Folder &slot = made[{kind, count}];
    QDir dir(QStringLiteral("%1/%2-%3").arg(rootPath, QLatin1String(name(kind))).arg(count));
    slot.path = dir.path() + u'/';
    // A folder is whole once its list of files is written, the last thing done.
    const QString listName = dir.filePath(QStringLiteral(".files"));
    QFile list(listName);
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : list.readAll().split('\n'))
            if (!line.isEmpty())
                slot.paths << dir.filePath(QFile::decodeName(line));
        return slot;
    }
    dir.mkpath(QStringLiteral("."));
    const QDir examples(QStringLiteral(MOSAIKON_EXAMPLES));
    const QStringList originals =
        examples.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    QByteArray names;
    for (int n = 0; n < count; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
        QString fileName;
        if (kind == Kind::Generated) {
            fileName = QStringLiteral("g%1.bmp").arg(number);
            strip(n).save(dir.filePath(fileName), "BMP");
        } else {
            const QString &original = originals.at(n % originals.size());
            fileName = QStringLiteral("e%1-%2").arg(number, original);
            QFile::copy(examples.filePath(original), dir.filePath(fileName));
        }
        slot.paths << dir.filePath(fileName);
        names += QFile::encodeName(fileName) + '\n';
    }
    if (list.open(QIODevice::WriteOnly))
        list.write(names);
    return slot;
}
