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

namespace {

// Where the controls of the main window are, in client coordinates at the designed size.
constexpr QPoint GlyphCentre(int column, int row) {
    // The board starts at 5, 56; its buttons are 26 x 26, 31 apart, 5 in.
    return {5 + 5 + column * 31 + 13, 56 + 5 + row * 31 + 13};
}
// The folder field (its text part and its drop-down arrow) and the folder buttons.
constexpr QPoint FolderText{15 + 200, 25 + 10};
constexpr QPoint FolderArrow{15 + 453 - 8, 25 + 10};
constexpr QPoint FolderUp{5 + 468 + 12, 5 + 17 + 12};
constexpr QPoint FolderChooser{5 + 493 + 12, 5 + 17 + 12};
constexpr QPoint QuitButton{503 + 13, 404 + 5 + 13};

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

// Two grabs of a button show the same look: the style's shading may differ by a shade or
// two (a hover fading out), the glyph and the frame may not.
bool sameLook(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 8 || qAbs(p.green() - q.green()) > 8 ||
                qAbs(p.blue() - q.blue()) > 8)
                return false;
        }
    return true;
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
        QVERIFY(QDir().mkpath(folder("a/sub2")) && QDir().mkpath(folder("b/sub")));
        QVERIFY(writeGlyph(folder("a/arrow.bmp"), 2, Qt::red));
        QVERIFY(writeGlyph(folder("a/Cross.bmp"), 4, Qt::blue));
        QVERIFY(writeGlyph(folder("a/disk.bmp"), 1, Qt::black));
        QVERIFY(writeGlyph(folder("b/plus.bmp"), 2, Qt::darkGreen));
        QVERIFY(writeGlyph(folder("b/minus.bmp"), 1, Qt::black));
        QVERIFY(writeGlyph(folder("a/sub2/zoom.bmp"), 1, Qt::black));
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

    void clickCopiesFullPath_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        // Sorted without regard to case: arrow, Cross, disk.
        QTest::newRow("first") << 0 << "arrow.bmp";
        QTest::newRow("second") << 1 << "Cross.bmp";
        QTest::newRow("third") << 2 << "disk.bmp";
    }

    void clickCopiesFullPath() {
        QFETCH(int, column);
        QFETCH(QString, name);
        const QString dir = folder("a/");
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        run.clickAt(GlyphCentre(column, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + name, 5000);
        QVERIFY(run.quitWithEnter());
    }

    void togglesChangeWhatButtonsShow() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path());
        const QImage before = run.grabClient();
        const auto glyph = [](const QImage &shot, int column) {
            return shot.copy(GlyphRect(column, 0));
        };

        // Group mode: the first glyph is latched down, the others stay as they were.
        run.clickAt(QPoint(380 + 13, 404 + 5 + 13));
        QImage grouped = run.grabClient();
        QVERIFY(!sameLook(glyph(grouped, 0), glyph(before, 0)));
        QVERIFY(sameLook(glyph(grouped, 1), glyph(before, 1)));
        // Another click latches the third and releases the first.
        run.clickAt(GlyphCentre(2, 0));
        run.moveTo(QPoint(200, 300)); // off the buttons, so none is hot
        grouped = run.grabClient();
        QVERIFY(sameLook(glyph(grouped, 0), glyph(before, 0)));
        QVERIFY(!sameLook(glyph(grouped, 2), glyph(before, 2)));

        // Disabled mode: every glyph shows another look; a click copies nothing.
        run.clickAt(QPoint(410 + 13, 404 + 5 + 13));
        const QImage disabled = run.grabClient();
        for (int column = 0; column < 3; ++column)
            QVERIFY2(!sameLook(glyph(disabled, column), glyph(grouped, column)),
                     qPrintable(QString::number(column)));
        XSession::run(QStringLiteral("xclip"), {"-selection", "clipboard", "/dev/null"});
        run.clickAt(GlyphCentre(1, 0));
        QCOMPARE(XSession::clipboardText(), QString());

        // Both toggles off again: the board looks as it did at start.
        run.clickAt(QPoint(410 + 13, 404 + 5 + 13));
        run.clickAt(QPoint(380 + 13, 404 + 5 + 13));
        run.moveTo(QPoint(200, 300));
        const QImage after = run.grabClient();
        for (int column = 0; column < 3; ++column)
            QVERIFY(sameLook(glyph(after, column), glyph(before, column)));
        QVERIFY(run.quitWithEnter());
    }

    void parentFolderButton() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/sub2/")}, glyphs.path());
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("a/sub2/zoom.bmp"), 5000);
        run.clickAt(FolderUp);
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("a/arrow.bmp"), 5000);
        QVERIFY(run.quitWithEnter());
    }

    void chooserClosedWithEscape() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("b/")}, glyphs.path());
        run.clickAt(FolderChooser);
        const QString chooser = run.waitForWindow(QStringLiteral("Select Directory"));
        QVERIFY(!chooser.isEmpty());
        XSession::run(QStringLiteral("xdotool"),
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), chooser});
        run.key(QStringLiteral("Escape"));
        QVERIFY(run.windowGone(QStringLiteral("Select Directory")));
        // Nothing changed: the board still shows the same folder.
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("b/minus.bmp"), 5000);
        QVERIFY(run.quitWithEnter());
    }

    void typedFolderChosenFromTheList() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path());
        run.clickAt(FolderText);
        run.key(QStringLiteral("ctrl+a"));
        run.type(folder("b/"));
        run.key(QStringLiteral("Tab"));
        // The typed folder now heads the list; choosing it shows its glyphs.
        run.clickAt(FolderArrow);
        run.clickAt(QPoint(FolderText.x(), 25 + 21 + 8));
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("b/minus.bmp"), 5000);
        // The focus is in the field now: quit with a click on the quit button.
        run.clickAt(QuitButton);
        QVERIFY(run.waitForExit());
    }

    void typeTabAndQuitWritesThreeSections() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path());
        run.clickAt(FolderText);
        run.key(QStringLiteral("ctrl+a"));
        run.type(folder("b/"));
        // Tab leaves the field for the quit button, the first in the tab order.
        run.key(QStringLiteral("Tab"));
        run.key(QStringLiteral("Return"));
        QVERIFY(run.waitForExit());
        QFile f(run.iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const char *line : {"[Config]", "[History]", "[Directories]", "Fileview=0"})
            QVERIFY2(lines.contains(QString::fromLatin1(line)), line);
        QVERIFY(lines.contains("Path=" + folder("a/")));
        QVERIFY(lines.contains("History0=" + folder("b/")));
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
    return XSession::runTests(argc, argv, [](int argc, char **argv) {
        TestEndToEnd tc;
        return QTest::qExec(&tc, argc, argv);
    });
}

#include "tst_e2e.moc"
