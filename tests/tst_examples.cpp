/*
 * Checks the bundled glyph strips in two passes over the same sorted file list. The data-driven
 * test loads each strip by itself and checks its size, its corner pixels and the colours of its
 * second image. The last test gathers depth, image count and compression over the whole folder, so
 * adding or removing a strip can make it fail although each strip is sound.
 */
#include "graphics/Bitmap.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int ImageSize = 16;

QString examplesFolder() {
    return QFINDTESTDATA("../examples/glyphs");
}

QStringList exampleFiles() {
    return QDir(examplesFolder()).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
}

// The compression field of a BMP file's info header: 0 plain, 1 RLE8, 2 RLE4.
quint32 compressionOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ~0u;
    // The field lies 16 bytes into the info header, which follows the 14-byte file header: bytes
    // 30 to 33, hence 34 read. A file too short or unreadable gives ~0u, which matches neither RLE
    // value.
    const QByteArray head = f.read(34);
    return head.size() < 34 ? ~0u : qFromLittleEndian<quint32>(head.constData() + 30);
}

} // namespace

// The glyph strips shipped in examples/glyphs, which the board shows on a first run.
class TestExamples : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyStripIsAGlyphStrip_data();
    void everyStripIsAGlyphStrip();
    void theSetMixesDepthsLengthsAndEncodings();
};

void TestExamples::everyStripIsAGlyphStrip_data() {
    QTest::addColumn<QString>("path");
    const QStringList files = exampleFiles();
    // Without rows no strip would be tested, so an empty folder has to fail here.
    QVERIFY2(!files.isEmpty(),
             qPrintable(QStringLiteral("no glyph strips in ") + examplesFolder()));
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << QDir(examplesFolder()).filePath(name);
}

void TestExamples::everyStripIsAGlyphStrip() {
    QFETCH(QString, path);

    QVERIFY(QFileInfo(path).size() < 4096);
    const TBitmap bmp = LoadBitmap(path);
    QCOMPARE(bmp.height(), ImageSize);
    QCOMPARE(bmp.width() % ImageSize, 0);
    const int images = bmp.width() / ImageSize;
    QVERIFY(images >= 1 && images <= 4);

    const QRgb transparent = bmp.transparentColor().rgb();
    // Each image's bottom left pixel must be transparent: for the third, x = 32, y = 15. QColor
    // drops the alpha of a QRgb, so only the colours are compared.
    for (int i = 0; i < images; ++i)
        QCOMPARE(QColor(bmp.image.pixel(i * ImageSize, ImageSize - 1)), QColor(transparent));

    // The disabled image is drawn in white and grey 128 on the transparent colour.
    if (images >= 2) {
        const QSet<QRgb> allowed{qRgb(255, 255, 255), qRgb(128, 128, 128), transparent};
        QSet<QRgb> used;
        // Alpha is forced to opaque because qRgb() values are opaque and the sets compare all 32
        // bits.
        for (int y = 0; y < ImageSize; ++y)
            for (int x = ImageSize; x < 2 * ImageSize; ++x)
                used.insert(bmp.image.pixel(x, y) | 0xFF000000u);
        QVERIFY2(allowed.contains(used), "the disabled image holds other colours");
        QVERIFY2(used.contains(qRgb(128, 128, 128)), "the disabled image shows nothing");
    }
}

void TestExamples::theSetMixesDepthsLengthsAndEncodings() {
    QSet<int> depths;
    QSet<int> lengths;
    QSet<quint32> compressions;
    for (const QString &name : exampleFiles()) {
        const QString path = QDir(examplesFolder()).filePath(name);
        const TBitmap bmp = LoadBitmap(path);
        depths.insert(bmp.bitDepth);
        lengths.insert(bmp.width() / ImageSize);
        compressions.insert(compressionOf(path));
    }
    // Depths and lengths must match exactly, while further compression values are accepted.
    QCOMPARE(depths, (QSet<int>{1, 4, 8, 24, 32}));
    QCOMPARE(lengths, (QSet<int>{1, 2, 3, 4}));
    QVERIFY(compressions.contains(1)); // RLE8
    QVERIFY(compressions.contains(2)); // RLE4
}

QTEST_MAIN(TestExamples)
#include "tst_examples.moc"
