// The contact sheet: each glyph's four looks, at 1 x and 2 x, as the button paints them.
#include "controls/GraphicSpeedButton.h"
#include "errors/Error.h"
#include "glyphs/ContactSheet.h"
#include "graphics/Bitmap.h"
#include "support/BmpWriter.h"
#include "support/GlyphFiles.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// Both the sheet writer and painted() fill with this colour, so the two can be compared pixel for
// pixel.
const QColor Background(200, 220, 240);

// Strips whose images differ, so that each look shows its own.
QImage stripOf(int count) {
    return BmpWriter::strip(count, 16, 16, [](int i, int x, int y) {
        // The three-pixel magenta frame leaves a 10 by 10 centre, x and y from 3 to 12.
        if (x < 3 || y < 3 || x > 12 || y > 12)
            return QColor(Qt::magenta);
        // The hue tells the images apart: 0, 80, 160 and 240 for a strip of four. The brightness
        // runs from 152 at (3, 3) to 224 at (12, 12), so a shifted or mirrored image shows as
        // well.
        return QColor::fromHsv(i * 80, 255, 128 + (x + y) * 4);
    });
}

// What a button in look paints at scale on the background, as on a screen of that scale.
QImage painted(const GlyphRead &read, int look, int scale, const QWidget &style) {
    GraphicSpeedButton button;
    button.setGeometry(QRect(0, 0, 26, 26));
    // A failed read leaves the button without a glyph, which is what its row in the sheet must
    // match.
    if (!read.failed) {
        button.setGlyph(read.glyph);
        // The images are square, so width over height counts them: a 64 by 16 strip gives 4.
        button.setNumGlyphs(read.glyph.width() / read.glyph.height());
    }
    // Look 0 is the plain button, 1 disabled, 2 pressed and 3 latched in a group.
    button.setEnabled(look != 1);
    button.setDown(look == 2);
    button.setGroupIndex(look == 3 ? 1 : 0);
    button.setLatched(look == 3);
    QImage image(26 * scale, 26 * scale, QImage::Format_RGB32);
    // The painter works in 26 by 26 units whatever the scale; at scale 2 these cover 52 by 52
    // pixels.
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
    // Declared after fusion because members are destroyed in reverse order, so the widget goes
    // before its style. Being a widget, it also needs the application object to exist before this
    // class is constructed.
    QWidget style;
    // The index in this list is the row number in the sheet.
    QList<GlyphRead> reads; // the sheet's rows
    QImage sheet;

private Q_SLOTS:
    // Runs once before the tests; if a check here fails, Qt Test runs none of them.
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
        // The remainder picks only rows 0 and 1, so the failed read is not repeated: size 3 adds
        // the four-image strip, size 4 the two-image one.
        while (reads.size() < ContactSheet::BandRows + 6)
            reads << reads.at(reads.size() % 2);
        // The last row is thus a four-image strip whatever BandRows is.
        reads << readGlyph(four);
        QVERIFY(reads.at(2).failed);

        const QString out = tmp.filePath(QStringLiteral("sheet.png"));
        ContactSheet writer(out, reads.size(), &style, Background, Qt::black);
        for (qsizetype n = 0; n < reads.size(); ++n)
            writer.add(QStringLiteral("row %1").arg(n), reads.at(n));
        writer.finish();
        QVERIFY(sheet.load(out));
        // Image comparison includes the pixel format, and a loaded PNG need not have the one
        // painted() uses.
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

    // A sheet taller than a page is written as pages, each a picture ImageMagick's default
    // policy reads, laid out as the first with the name column, together holding every glyph
    // once, in order.
    void pagesHoldEveryGlyphOnce() {
        constexpr int Count = 2000;
        // Glyphs that differ from each other.
        const auto glyphOf = [](int n) {
            GlyphRead read;
            read.glyph.image = BmpWriter::filled(16, 16, Qt::magenta);
            read.glyph.bitDepth = 24;
            // The number is split over red and green, so no two glyphs share a colour: 1999 gives
            // red 207 and green 7.
            for (int y = 3; y < 13; ++y)
                for (int x = 3; x < 13; ++x)
                    read.glyph.image.setPixel(x, y, qRgb(n & 0xff, n >> 8, 200));
            return read;
        };
        const QString out = tmp.filePath(QStringLiteral("many.png"));
        {
            ContactSheet writer(out, Count, &style, Background, Qt::black);
            for (int n = 0; n < Count; ++n)
                writer.add(QStringLiteral("glyph %1").arg(n), glyphOf(n));
            writer.finish();
        }
        const QStringList pages = ContactSheet::pageFiles(out, Count);
        // Division rounded up, so a partly filled last page counts: 700 rows a page would give
        // 2699 / 700 = 3 pages.
        QCOMPARE(pages.size(), (Count + ContactSheet::PageRows - 1) / ContactSheet::PageRows);
        QCOMPARE(pages.first(), tmp.filePath(QStringLiteral("many-001.png")));
        // With several pages, nothing is written under the plain name.
        QVERIFY(!QFileInfo::exists(out));

        QImage blankName(ContactSheet::NameWidth, ContactSheet::RowHeight, QImage::Format_RGB32);
        blankName.fill(Background);
        // Runs on across the pages, so a row lost, repeated or out of order at a page break shifts
        // the glyphs that follow and fails the comparison.
        int glyph = 0;
        for (const QString &file : pages) {
            QImage page(file);
            QVERIFY2(!page.isNull(), qPrintable(file));
            page = page.convertToFormat(QImage::Format_RGB32);
            QVERIFY(page.height() <= ContactSheet::MaxPageHeight);
            // This rounds down; the size check below then fails for a height that doesn't fit a
            // whole number of rows.
            const int rows = page.height() / ContactSheet::RowHeight;
            QCOMPARE(page.size(), ContactSheet::sizeFor(rows));
            QVERIFY(page.copy(QRect(ContactSheet::Gap, 0, ContactSheet::NameWidth,
                                    ContactSheet::RowHeight)) != blankName);
            for (int row = 0; row < rows; ++row, ++glyph)
                QVERIFY2(page.copy(ContactSheet::lookRect(row, 0, 1)) ==
                             painted(glyphOf(glyph), 0, 1, style),
                         qPrintable(QStringLiteral("%1, row %2").arg(file).arg(row)));
        }
        QCOMPARE(glyph, Count);

        const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
        // Skipping comes last, so the checks above have run even without the tool.
        if (identify.isEmpty())
            QSKIP("ImageMagick's identify is missing (Debian's imagemagick package)");
        QProcess reading;
        reading.start(identify,
                      QStringList{QStringLiteral("-format"), QStringLiteral("%h\n")} + pages);
        QVERIFY(reading.waitForFinished(60000));
        // A refused or damaged picture is reported on the error stream, so it must stay empty.
        QCOMPARE(reading.readAllStandardError(), QByteArray());
        QCOMPARE(reading.exitCode(), 0);
        // One height is printed per line; without trimming, the final line break would add an
        // empty entry.
        const QList<QByteArray> heights = reading.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(heights.size(), pages.size());
        QCOMPARE(heights.first().toInt(), ContactSheet::PageRows * ContactSheet::RowHeight);
    }

    // Page numbers are passed from zero and written from one, with at least three digits: page 11
    // becomes 012. The width follows the page count, so page 9 of 1000 becomes 0010.
    void pageFileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("file");
        QTest::newRow("one page") << "/d/set.png" << 0 << 1 << "/d/set.png";
        QTest::newRow("first of two") << "/d/set.png" << 0 << 2 << "/d/set-001.png";
        QTest::newRow("suffix kept as given") << "/d/set.PNG" << 11 << 12 << "/d/set-012.PNG";
        QTest::newRow("more than 999") << "/d/set.png" << 9 << 1000 << "/d/set-0010.png";
        QTest::newRow("a dot in the folder only") << "/d.v2/set" << 1 << 2 << "/d.v2/set-002";
        QTest::newRow("hidden file") << "/d/.png" << 0 << 2 << "/d/.png-001";
    }

    void pageFileNames() {
        QFETCH(QString, path);
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(QString, file);
        QCOMPARE(ContactSheet::pageFile(path, page, pages), file);
    }

    void unwritableFileIsAnError() {
        // The constructor itself must throw, before any row is added.
        QVERIFY_THROWS_EXCEPTION(Error, ContactSheet(QStringLiteral("/nonexistent/sheet.png"), 1,
                                                     &style, Background, Qt::black));
    }
};

MOSAIKON_TEST_MAIN(TestContactSheet)
#include "tst_contactsheet.moc"
