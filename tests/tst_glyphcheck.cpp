// The glyph check: what it finds wrong with each strip, and a folder judged whole.
#include "errors/Error.h"
#include "errors/ReportText.h"
#include "glyphs/GlyphCheck.h"
#include "glyphs/GlyphCheckRun.h"
#include "glyphs/GlyphScan.h"
#include "graphics/Bitmap.h"
#include "support/BmpWriter.h"
#include "support/GlyphFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QColor Background(255, 0, 255);

// A strip width x height cut into images imageWidth wide: each on the background, with a
// square in its middle whose colour tells the image; the columns right of the last image
// are background.
QImage strip(int width, int height, int imageWidth) {
    QImage image = BmpWriter::filled(width, height, Background);
    for (int x = 0; x + imageWidth <= width; x += imageWidth) {
        const QColor colour = QColor::fromHsv((x / imageWidth) * 60, 255, 200);
        for (int y = height / 4; y < height - height / 4; ++y)
            for (int dx = imageWidth / 4; dx < imageWidth - imageWidth / 4; ++dx)
                image.setPixel(x + dx, y, colour.rgb());
    }
    return image;
}

QStringList texts(const QList<GlyphFinding> &findings) {
    QStringList out;
    for (const GlyphFinding &f : findings)
        out << f.file + QStringLiteral(": ") + f.finding + QStringLiteral(": ") + f.detail;
    return out;
}

} // namespace

class TestGlyphCheck : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp;

    QString written(const QString &name, const QImage &image, int depth = 24) {
        const QString path = tmp.filePath(name);
        if (!BmpWriter::write(path, image, depth))
            return {};
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(tmp.isValid()); }

    void findingsOfOneStrip_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("findings");
        const QStringList none;

        QTest::newRow("one image") << strip(16, 16, 16) << 24 << none;
        QTest::newRow("four images") << strip(64, 16, 16) << 24 << none;
        QTest::newRow("two images, 8 bits") << strip(32, 16, 16) << 8 << none;

        QTest::newRow("a column left over")
            << strip(33, 16, 16) << 24
            << QStringList{"g.bmp: width not a multiple of the height: 33 × 16: 1 column at "
                           "the right shown by no look"};
        QTest::newRow("images wider than high")
            << strip(40, 16, 20) << 24
            << QStringList{"g.bmp: width not a multiple of the height: 40 × 16: images of 20 × 16"};
        QTest::newRow("narrower than high")
            << strip(8, 16, 8) << 24
            << QStringList{"g.bmp: width not a multiple of the height: 8 × 16: images of 8 × 16"};
        QTest::newRow("six images")
            << strip(96, 16, 24) << 24
            << QStringList{"g.bmp: more than four images: 6 images; the button shows 4 of 24 × 16"};
        QTest::newRow("five images and columns left over")
            << strip(83, 16, 20) << 24
            << QStringList{"g.bmp: width not a multiple of the height: 83 × 16: 3 columns at "
                           "the right shown by no look",
                           "g.bmp: more than four images: 5 images; the button shows 4 of 20 × 16"};

        QImage same = strip(32, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                same.setPixel(16 + x, y, same.pixel(x, y));
        QTest::newRow("disabled image the same as up")
            << same << 24
            << QStringList{"g.bmp: disabled image identical to the up image: images 1 and 2 are "
                           "the same"};
        QImage nearlySame = same;
        nearlySame.setPixel(31, 0, qRgb(0, 0, 0));
        QTest::newRow("disabled image differs in one pixel") << nearlySame << 24 << none;

        QImage cornerAlone = strip(48, 16, 16);
        cornerAlone.setPixel(16, 15, qRgb(0, 0, 0));
        cornerAlone.setPixel(32, 15, qRgb(0, 0, 0));
        QTest::newRow("corner colour nowhere else")
            << cornerAlone << 24
            << QStringList{"g.bmp: nothing transparent: images 2, 3: the colour of the "
                           "bottom-left pixel appears nowhere else"};
        QTest::newRow("one colour")
            << BmpWriter::filled(16, 16, Qt::white) << 24
            << QStringList{
                   "g.bmp: nothing shown: image 1: all of the colour of the bottom-left pixel"};
        QImage blankSecond = strip(32, 16, 16);
        blankSecond.fill(Background);
        blankSecond.setPixel(5, 5, qRgb(0, 0, 0));
        QTest::newRow("second image blank, first not")
            << blankSecond << 24
            << QStringList{
                   "g.bmp: nothing shown: image 2: all of the colour of the bottom-left pixel"};
    }

    void findingsOfOneStrip() {
        QFETCH(QImage, image);
        QFETCH(int, depth);
        QFETCH(QStringList, findings);
        const QString path = written(QStringLiteral("g.bmp"), image, depth);
        QVERIFY(!path.isEmpty());
        const GlyphRead read = readGlyph(path);
        QVERIFY2(!read.failed, qPrintable(read.error));
        QCOMPARE(texts(GlyphCheck::findingsOf(QStringLiteral("g.bmp"), read)), findings);
    }

    void commonHeight_data() {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("common");
        QTest::newRow("none") << QList<int>{} << -1;
        QTest::newRow("most") << QList<int>{24, 16, 32, 16} << 16;
        QTest::newRow("tie: the first") << QList<int>{24, 16, 16, 24} << 24;
        QTest::newRow("empty files count") << QList<int>{0, 0, 16} << 0;
    }

    void commonHeight() {
        QFETCH(QList<int>, heights);
        QFETCH(int, common);
        QCOMPARE(GlyphCheck::commonHeight({heights.begin(), heights.end()}), common);
    }

    // Every file is judged, those after unreadable ones too, in list order; a height is
    // judged against the folder's.
    void folderJudgedWhole() {
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto image = [&](const char *name, const QImage &picture) {
            return BmpWriter::write(dir.filePath(QLatin1String(name)), picture, 24);
        };
        const auto bytes = [&](const char *name, const QByteArray &content) {
            QFile f(dir.filePath(QLatin1String(name)));
            return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
        };
        QVERIFY(image("a.bmp", strip(16, 16, 16)));
        QVERIFY(writeBrokenGlyph(dir.filePath(QStringLiteral("b.bmp"))));
        QVERIFY(bytes("c.bmp", "BM12"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("d.bmp")));
        QVERIFY(image("e.bmp", strip(24, 24, 24)));
        QVERIFY(image("f.bmp", BmpWriter::filled(32, 16, Qt::white)));
        QVERIFY(image("g.bmp", strip(32, 16, 16)));

        const QString glyphDir = dir.path() + u'/';
        const QStringList names{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp"};
        QStringList expected;
        for (const QString &name : names.mid(1, 3))
            expected << name + ": not readable: " + reportText(readGlyph(glyphDir + name).error);
        expected.insert(3,
                        "e.bmp: height differs from most files: 24 pixels high; most files are 16");
        expected << "f.bmp: disabled image identical to the up image: images 1 and 2 are the same"
                 << "f.bmp: nothing shown: images 1, 2: all of the colour of the bottom-left pixel";

        GlyphCheckRun run{ReadingThreads()};
        QSignalSpy finished(&run, &GlyphCheckRun::finished);
        run.start(GlyphFiles(glyphDir, names));
        QVERIFY(run.isRunning());
        QVERIFY(finished.wait());
        QVERIFY(!run.isRunning());
        QCOMPARE(run.done(), names.size());
        const QStringList found = texts(run.findings());
        QCOMPARE(found, expected);
        QCOMPARE(found.at(0), "b.bmp: not readable: Bitmap ist ungültig.");
        QCOMPARE(found.at(1), "c.bmp: not readable: Stream-Lesefehler.");
        QVERIFY2(found.at(2).startsWith("d.bmp: not readable: Datei " + glyphDir +
                                        "d.bmp kann "
                                        "nicht geöffnet werden."),
                 qPrintable(found.at(2)));

        // Started again, the check starts over; a folder without files finishes too.
        run.start(GlyphFiles(glyphDir, names));
        QVERIFY(finished.wait());
        QCOMPARE(texts(run.findings()), expected);
        run.start(GlyphFiles(glyphDir, {}));
        QVERIFY(finished.wait());
        QVERIFY(run.findings().isEmpty());
        QCOMPARE(finished.size(), 3);
    }

    // A name that is not UTF-8 is listed and judged by its own bytes, and named as shown.
    void nameThatIsNotUtf8IsRead() {
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray rawPath = QFile::encodeName(dir.path()) + "/caf\xe9.bmp";
        const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            QSKIP(qPrintable(u"The file system refuses the name: "_qs +
                             QString::fromLocal8Bit(std::strerror(errno))));
        const bool written = ::write(fd, "BM12", 4) == 4;
        ::close(fd);
        QVERIFY(written);

        const QString glyphDir = dir.path() + u'/';
        const GlyphFiles files = scanGlyphFiles(glyphDir).files;
        QCOMPARE(files.names(), QStringList{u"caf\uFFFD.bmp"_qs});
        GlyphCheckRun run{ReadingThreads()};
        QSignalSpy finished(&run, &GlyphCheckRun::finished);
        run.start(files);
        QVERIFY(finished.wait());
        // Opened: what it holds is what is wrong with it.
        QCOMPARE(texts(run.findings()),
                 QStringList{u"caf\uFFFD.bmp: not readable: Stream-Lesefehler."_qs});
    }
};

QTEST_MAIN(TestGlyphCheck)
#include "tst_glyphcheck.moc"
