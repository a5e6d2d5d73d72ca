// The real program under a real X server, driven as a person drives it: the mouse and the
// keyboard through xdotool, the clipboard read back by xclip from another process, what
// the buttons show taken from screenshots, and the settings file read from disk.
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Where the controls of the main window are, in client coordinates at the designed size.
constexpr QPoint GlyphCentre(int column, int row) {
    // The board starts at 5, 56; its buttons are 26 x 26, 31 apart, 5 in.
    return {5 + 5 + column * 31 + 13, 56 + 5 + row * 31 + 13};
}
constexpr QRect GlyphRect(int column, int row) {
    return {5 + 5 + column * 31, 56 + 5 + row * 31, 26, 26};
}

// A glyph strip of `images` 16 x 16 images on an olive background, each a filled square
// of its own colour, saved as BMP.
bool writeGlyph(const QString &path, int images, QColor colour) {
    QImage img(16 * images, 16, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 0));
    QPainter p(&img);
    for (int i = 0; i < images; ++i)
        p.fillRect(i * 16 + 3, 3, 10, 10, i == 1 ? QColor(128, 128, 128) : colour);
    p.end();
    return img.save(path, "BMP");
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private:
    QString program = QStringLiteral(MOSAIKON_PROGRAM);
    QTemporaryDir glyphs;

    QString folder(const QString &name) const { return glyphs.path() + u'/' + name; }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::exists(program));
        // a/: three glyphs; b/: two glyphs; b/sub/: none.
        QVERIFY(QDir().mkpath(folder("a")) && QDir().mkpath(folder("b/sub")));
        QVERIFY(writeGlyph(folder("a/arrow.bmp"), 2, Qt::red));
        QVERIFY(writeGlyph(folder("a/Cross.bmp"), 4, Qt::blue));
        QVERIFY(writeGlyph(folder("a/disk.bmp"), 1, Qt::black));
        QVERIFY(writeGlyph(folder("b/plus.bmp"), 2, Qt::darkGreen));
        QVERIFY(writeGlyph(folder("b/minus.bmp"), 1, Qt::black));
    }

    void windowPlaceAndSize_data() {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QRect>("client");
        QTest::newRow("designed") << QStringList{} << QRect(239, 152, 537, 440);
        QTest::newRow("stored") << QStringList{"[Config]", "Left=40", "Top=30", "Width=600",
                                               "Height=500"}
                                << QRect(40, 30, 592, 466);
    }

    void windowPlaceAndSize() {
        QFETCH(QStringList, ini);
        QFETCH(QRect, client);
        ProgramRun run(program, ini, folder("a"));
        QCOMPARE(run.mainRect(), client);
        QVERIFY(run.quitWithEnter());
    }

    void quitWithEnterWritesSettings() {
        const QString dir = folder("a/");
        ProgramRun run(program, {"[Config]", "Path=" + dir, "Left=10", "Top=20"}, glyphs.path());
        QVERIFY(!run.mainRect().isEmpty());
        QVERIFY(run.quitWithEnter());
        QFile f(run.iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        QVERIFY(lines.contains("[Config]"));
        QVERIFY(lines.contains("Path=" + dir));
        QVERIFY(lines.contains("Left=10"));
        QVERIFY(lines.contains("Top=20"));
        QVERIFY(lines.contains("Width=545"));
        QVERIFY(lines.contains("Height=474"));
    }
};

int main(int argc, char *argv[]) {
    const QStringList missing = XSession::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr,
                     "tst_e2e: missing %s; scripts/install-deps.sh installs them (xvfb, "
                     "xdotool, xclip)\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    QString error;
    if (!XSession::start(&error)) {
        std::fprintf(stderr, "tst_e2e: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        TestEndToEnd tc;
        result = QTest::qExec(&tc, argc, argv);
    }
    XSession::stop();
    return result;
}

#include "tst_e2e.moc"
