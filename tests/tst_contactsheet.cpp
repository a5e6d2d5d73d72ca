// The contact sheet: each glyph's four looks, at 1 x and 2 x, as the button paints them.
#include "controls/GraphicSpeedButton.h"
#include "errors/Error.h"
#include "glyphs/ContactSheet.h"
#include "graphics/Bitmap.h"
#include "support/BmpWriter.h"
#include "support/GlyphFiles.h"
#include "support/TestMain.h"

#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

const QColor Background(200, 220, 240);

// Strips whose images differ, so that each look shows its own.
QImage stripOf(int count) {
    return BmpWriter::strip(count, 16, 16, [](int i, int x, int y) {
        if (x < 3 || y < 3 || x > 12 || y > 12)
            return QColor(Qt::magenta);
        return QColor::fromHsv(i * 80, 255, 128 + (x + y) * 4);
    });
}

// What a button in look paints at scale on the background, as on a screen of that scale.
QImage painted(const GlyphRead &read, int look, int scale, const QWidget &style) {
    GraphicSpeedButton button;
    button.setGeometry(QRect(0, 0, 26, 26));
    if (!read.failed) {
        button.setGlyph(read.glyph);
        button.setNumGlyphs(read.glyph.width() / read.glyph.height());
    }
    button.setEnabled(look != 1);
    button.setDown(look == 2);
    button.setGroupIndex(look == 3 ? 1 : 0);
    button.setLatched(look == 3);
    QImage image(26 * scale, 26 * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Background);
    QPainter p(&image);
    button.paint(p, &style, false);
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class TestContactSheet : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp;
    // A widget does not own the style it is given: this outlives it.
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    QWidget style;
    QList<GlyphRead> reads; // the sheet's rows
    QImage sheet;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        style.setStyle(fusion.get());
        const QString two = tmp.filePath(QStringLiteral("two.bmp"));
        const QString four = tmp.filePath(QStringLiteral("four.bmp"));
        const QString broken = tmp.filePath(QStringLiteral("broken.bmp"));
        QVERIFY(BmpWriter::write(two, stripOf(2), 24));
        QVERIFY(BmpWriter::write(four, stripOf(4), 8));
        QVERIFY(writeBrokenGlyph(broken));
        // More rows than a band holds, so that the later bands are checked too.
        reads << readGlyph(two) << readGlyph(four) << readGlyph(broken);
        while (reads.size() < ContactSheet::BandRows + 6)
            reads << reads.at(reads.size() % 2);
        reads << readGlyph(four);
        QVERIFY(reads.at(2).failed);

        const QString out = tmp.filePath(QStringLiteral("sheet.png"));
        ContactSheet writer(out, reads.size(), &style, Background, Qt::black);
        for (qsizetype n = 0; n < reads.size(); ++n)
            writer.add(QStringLiteral("row %1").arg(n), reads.at(n));
        writer.finish();
        QVERIFY(sheet.load(out));
        sheet = sheet.convertToFormat(QImage::Format_RGB32);
    }

    void sizeHoldsEveryRow() { QCOMPARE(sheet.size(), ContactSheet::sizeFor(reads.size())); }

    void looksAreTheButtonsOwn_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("scale");
        const int last = int(reads.size()) - 1;
        for (int scale : {1, 2})
            for (int row : {0, 1, 2, ContactSheet::BandRows, last})
                QTest::addRow("row %d at %dx", row, scale) << row << scale;
    }

    void looksAreTheButtonsOwn() {
        QFETCH(int, row);
        QFETCH(int, scale);
        for (int look = 0; look < 4; ++look) {
            const QImage expected = painted(reads.at(row), look, scale, style);
            const QImage drawn = sheet.copy(ContactSheet::lookRect(row, look, scale));
            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("look %1").arg(look)));
        }
        // The looks differ from each other where the strip's images do.
        if (!reads.at(row).failed)
            QVERIFY(painted(reads.at(row), 0, scale, style) !=
                    painted(reads.at(row), 2, scale, style));
    }

    void unwritableFileIsAnError() {
        QVERIFY_THROWS_EXCEPTION(Error, ContactSheet(QStringLiteral("/nonexistent/sheet.png"), 1,
                                                     &style, Background, Qt::black));
    }
};

MOSAIKON_TEST_MAIN(TestContactSheet)
#include "tst_contactsheet.moc"
