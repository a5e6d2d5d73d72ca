// The glyph check: what it finds wrong with each strip, and a folder judged whole.
#include "errors/Error.h"
#include "errors/ReportText.h"
#include "glyphs/GlyphCheck.h"
#include "glyphs/GlyphCheckRun.h"
#include "glyphs/GlyphFinding.h"
#include "glyphs/GlyphScan.h"
#include "graphics/Bitmap.h"
#include "support/BmpWriter.h"
#include "support/GlyphFiles.h"
#include "widgets/ProgramTranslations.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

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

// Each finding's text and detail as a list of the documentation gives them: README.md's table
// (rows "| finding | detail |"), or the manual page's tagged paragraphs (".TP", ".B finding",
// the detail on the lines up to the next paragraph, without its final ";" or ".").
using Listed = QList<std::pair<QString, QString>>;

Listed readmeFindings(const QString &readme) {
    Listed listed;
    const QStringList lines = readme.split(u'\n');
    qsizetype at = lines.indexOf(QStringLiteral("| finding | detail |"));
    if (at < 0)
        return listed;
    for (at += 2; at < lines.size() && lines.at(at).startsWith(u'|'); ++at) {
        const QStringList cells = lines.at(at).split(u'|');
        if (cells.size() == 4)
            listed.append({cells.at(1).trimmed(), cells.at(2).trimmed()});
    }
    return listed;
}

Listed manualFindings(const QString &manual) {
    Listed listed;
    const QStringList lines = manual.split(u'\n');
    qsizetype at =
        lines.indexOf(QStringLiteral("The findings, each with what its detail says, are:"));
    if (at < 0)
        return listed;
    for (++at; at + 1 < lines.size() && lines.at(at) == u".TP";) {
        const QString finding = lines.at(at + 1).mid(3);
        QStringList detail;
        for (at += 2; at < lines.size() && !lines.at(at).startsWith(u'.'); ++at)
            detail << lines.at(at);
        QString text = detail.join(u' ');
        if (text.endsWith(u';') || text.endsWith(u'.'))
            text.chop(1);
        listed.append({finding, text});
    }
    return listed;
}

QString sourceText(const char *relative) {
    QFile f(QFINDTESTDATA(relative));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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
    void initTestCase() {
        QVERIFY(tmp.isValid());
        // The counts of the details read as the program shows them: "image 1", "images 1, 2".
        QVERIFY(installProgramTranslations(*QCoreApplication::instance()));
    }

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
        GlyphCheck check;
        check.add(QStringLiteral("g.bmp"), read);
        QCOMPARE(texts(check.findings()), findings);
    }

    // README.md and the manual page list every finding with what its detail says, in the
    // words and the order of the check's own table.
    void documentationListsEveryFinding() {
        Listed forms;
        for (const FindingForm &form : findingForms())
            forms.append({QString::fromUtf8(form.text), QString::fromUtf8(form.detail)});
        QCOMPARE(forms.size(), qsizetype(FindingKind::NothingShown) + 1);
        QCOMPARE(readmeFindings(sourceText("../README.md")), forms);
        QCOMPARE(manualFindings(sourceText("../data/mosaikon.1")), forms);
    }

    void commonHeight_data() {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("common");
        QTest::newRow("none") << QList<int>{} << -1;
        QTest::newRow("most") << QList<int>{24, 16, 32, 16} << 16;
        QTest::newRow("tie: the first") << QList<int>{24, 16, 16, 24} << 24;
        QTest::newRow("empty files count") << QList<int>{0, 0, 16} << 0;
    }

    // The files of other heights than the common one are named, with the common height.
    void commonHeight() {
        QFETCH(QList<int>, heights);
        QFETCH(int, common);
        GlyphCheck check;
        QStringList expected;
        for (qsizetype i = 0; i < heights.size(); ++i) {
            const QString name = QStringLiteral("f%1.bmp").arg(i);
            // Judged where it was read, as the check's reads judge each file.
            GlyphRead read;
            read.size = QSize(16, heights.at(i));
            check.add(name, read);
            if (heights.at(i) != common)
                expected << QStringLiteral("%1: height differs from most files: %2 pixels high; "
                                           "most files are %3")
                                .arg(name)
                                .arg(heights.at(i))
                                .arg(common);
        }
        QCOMPARE(texts(check.findings()), expected);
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
