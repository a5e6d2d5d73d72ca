// What a button keeps of its glyph strip stays the same through a copy: a strip kept whole
// and one of which only the parts a face shows are kept.
#include "graphics/GlyphStrip.h"
#include "support/TestMain.h"

#include <QTest>

#include <array>

namespace {

// A strip whose every pixel differs from its neighbours, so that any shifted or lost part
// shows.
TBitmap patterned(int width, int height) {
    TBitmap bmp;
    bmp.image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bmp.image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return bmp;
}

} // namespace

class TestGlyphStrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyKeepsEveryImage_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("kept whole") << QSize(64, 16);
        QTest::newRow("parts kept of large images") << QSize(400, 90);
    }
    void copyKeepsEveryImage() {
        QFETCH(QSize, size);
        const GlyphStrip strip(patterned(size.width(), size.height()), QSize(26, 26), 0);
        const GlyphStrip copied(strip);
        GlyphStrip assigned;
        assigned = copied;
        const std::array<const GlyphStrip *, 2> copies{&copied, &assigned};
        for (const GlyphStrip *copy : copies) {
            QCOMPARE(copy->size(), strip.size());
            QCOMPARE(copy->transparentColour(), strip.transparentColour());
            for (int count = 1; count <= 4; ++count)
                for (int index = 0; index < count; ++index) {
                    const GlyphStrip::Image a = strip.image(index, count);
                    const GlyphStrip::Image b = copy->image(index, count);
                    QCOMPARE(b.pixels, a.pixels);
                    QCOMPARE(b.origin, a.origin);
                    QCOMPARE(b.size, a.size);
                    QCOMPARE(b.transparent, a.transparent);
                }
        }
    }
};

MOSAIKON_TEST_MAIN(TestGlyphStrip)
#include "tst_glyphstrip.moc"
