// The real program under a real X server, driven as a person drives it: the mouse and the
// keyboard through xdotool, the clipboard read back by xclip from another process, what
// the buttons show taken from screenshots, and the settings file read from disk.
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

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

constexpr QPoint UpdateButton{438 + 13, 404 + 5 + 13};
constexpr QPoint GroupButton{380 + 13, 404 + 5 + 13};
// The window's designed place and outer size.
constexpr QRect DesignedOuter{239, 152, 545, 474};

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

// Two grabs of a button show the same frame and face around the glyph: the ring of five
// pixels around the 16 x 16 image in the middle, where a latched button differs from a
// raised or a hot one.
bool sameFrame(const QImage &a, const QImage &b) {
    QImage ringA = a;
    QImage ringB = b;
    QPainter(&ringA).fillRect(5, 5, 16, 16, Qt::white);
    QPainter(&ringB).fillRect(5, 5, 16, 16, Qt::white);
    return sameLook(ringA, ringB);
}

// A key of the desktop entry the program is installed with.
QString desktopEntryValue(const char *key) {
    QFile f(QStringLiteral(MOSAIKON_DESKTOP_FILE));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = QString::fromLatin1(key) + u'=';
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

// The window's place and size as a settings file holds them.
QRect storedRect(const QString &iniPath) {
    QFile f(iniPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, int> v;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            v.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    return QRect(v.value(QStringLiteral("Left")), v.value(QStringLiteral("Top")),
                 v.value(QStringLiteral("Width")), v.value(QStringLiteral("Height")));
}

// The settings file's [Config] lines for a folder and a window rectangle.
QStringList configLines(const QString &dir, const QRect &r) {
    return {QStringLiteral("[Config]"),
            QStringLiteral("Path=") + dir,
            QStringLiteral("Left=%1").arg(r.left()),
            QStringLiteral("Top=%1").arg(r.top()),
            QStringLiteral("Width=%1").arg(r.width()),
            QStringLiteral("Height=%1").arg(r.height())};
}

// Whether a rectangle on the screen, in device pixels, lies where a rectangle in logical
// pixels lies at this scale: each of its four edges within `slack` logical pixels.
bool nearScaled(const QRect &device, const QRect &logical, double scale, double slack) {
    const auto near = [&](int d, int l) { return qAbs(d - l * scale) <= slack * scale; };
    return near(device.left(), logical.left()) && near(device.top(), logical.top()) &&
           near(device.left() + device.width(), logical.left() + logical.width()) &&
           near(device.top() + device.height(), logical.top() + logical.height());
}

QByteArray rectText(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .toLatin1();
}

QStringList fileLines(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n')
                                       : QStringList();
}

// A drag with the left button from one point of the screen to another, of a window's title
// bar or frame: the press, a motion half way, which starts the window manager's move or
// resize and shows nothing yet, then on to the end, where the window follows; the release
// waits until it has (outer() tells the window's rectangle), as a person's hand waits for
// the frame.
void drag(QPoint from, QPoint to, const std::function<QRect()> &outer) {
    const auto moveTo = [](QPoint p) {
        XSession::run(QStringLiteral("xdotool"),
                      {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    };
    moveTo(from);
    XSession::run(QStringLiteral("xdotool"), {"mousedown", "1"});
    moveTo((from + to) / 2);
    const QRect was = outer();
    moveTo(to);
    (void)QTest::qWaitFor([&] { return outer() != was; }, 5000);
    XSession::run(QStringLiteral("xdotool"), {"mouseup", "1"});
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private:
    QString program = QStringLiteral(MOSAIKON_PROGRAM);
    QTemporaryDir glyphs;

    // A desktop: a server of its own with a window manager; and a small screen without one.
    XServer desktop;
    XServer smallScreen;
    // A desktop whose screen holds the window at twice its size.
    XServer largeDesktop;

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
        // many/: twenty glyphs g00 to g19; hints/: a name that a tip once wrapped.
        QVERIFY(QDir().mkpath(folder("many")) && QDir().mkpath(folder("hints")));
        for (int i = 0; i < 20; ++i)
            QVERIFY(writeGlyph(folder(QStringLiteral("many/g%1.bmp").arg(i, 2, 10, QChar(u'0'))), 1,
                               Qt::black));
        QVERIFY(writeGlyph(folder("hints/arrow-down.bmp"), 4, Qt::green));

        QString error;
        QVERIFY2(desktop.start(QSize(1024, 768), true, &error), qPrintable(error));
        QVERIFY2(smallScreen.start(QSize(800, 600), false, &error), qPrintable(error));
        QVERIFY2(largeDesktop.start(QSize(1920, 1440), true, &error), qPrintable(error));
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

    // A stored rectangle that is not wholly on the screen is moved onto it; one larger than
    // the screen, or the designed one at a scale that makes it so, is shrunk to the screen,
    // so that the bottom panel with Quit is on it; one that fits is used as stored. Without
    // a window manager the outer size is the client's plus the designed frame (4, 30, 4, 4).
    void windowFitsTheScreen_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("stored"); // none: the designed place
        QTest::addColumn<QRect>("outer");
        // The screen is 800 x 600, at scale 2 400 x 300.
        QTest::newRow("designed place over the bottom edge")
            << 1 << QRect() << QRect(239, 126, 545, 474);
        QTest::newRow("over the right edge")
            << 1 << QRect(500, 40, 545, 474) << QRect(255, 40, 545, 474);
        QTest::newRow("fits") << 1 << QRect(20, 30, 545, 474) << QRect(20, 30, 545, 474);
        QTest::newRow("larger than the screen")
            << 1 << QRect(100, 50, 900, 700) << QRect(0, 0, 800, 600);
        QTest::newRow("scale 2: designed size larger than the screen")
            << 2 << QRect() << QRect(0, 0, 400, 300);
        QTest::newRow("scale 2: fits") << 2 << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    }

    void windowFitsTheScreen() {
        QFETCH(int, scale);
        QFETCH(QRect, stored);
        QFETCH(QRect, outer);
        const OnDisplay on(smallScreen);
        QStringList ini{"[Config]", "Path=" + folder("a/")};
        if (stored.isValid())
            ini << QStringLiteral("Left=%1").arg(stored.left())
                << QStringLiteral("Top=%1").arg(stored.top())
                << QStringLiteral("Width=%1").arg(stored.width())
                << QStringLiteral("Height=%1").arg(stored.height());
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        ProgramRun run(program, ini, folder("a"));
        qunsetenv("QT_SCALE_FACTOR");
        // The client area starts at the outer rectangle's corner; the frame is notional.
        const QSize client = outer.size().shrunkBy(QMargins(4, 30, 4, 4));
        QCOMPARE(run.mainRect(), QRect(outer.topLeft() * scale, client * scale));
        QVERIFY(run.quitWithEnter());
        QCOMPARE(storedRect(run.iniPath()), outer);
    }

    // At scale 2 the designed window is larger than a 1024 x 768 desktop: the first window
    // fills the desktop, frame and bottom panel on it, and the next session opens on the
    // rectangle the first one stored, and stores it back unchanged.
    void firstWindowFitsUnderAWindowManager() {
        const OnDisplay on(desktop);
        qputenv("QT_SCALE_FACTOR", "2");
        const auto unsetScale = qScopeGuard([] { qunsetenv("QT_SCALE_FACTOR"); });
        const QRect screen(0, 0, 1024, 768);
        const QRect logical(0, 0, 512, 384);
        QStringList ini{"[Config]", "Path=" + folder("a/")};
        for (int session = 0; session < 2; ++session) {
            ProgramRun run(program, ini, glyphs.path());
            // Within the rounding of the window manager's frame to logical pixels.
            QTRY_VERIFY2_WITH_TIMEOUT(nearScaled(run.outerRect(), logical, 2, 1),
                                      rectText(run.outerRect()), 5000);
            run.locate();
            QVERIFY(screen.contains(run.mainRect()));
            QVERIFY(run.quitWithEnter());
            QCOMPARE(storedRect(run.iniPath()), logical);
            ini = fileLines(run.iniPath());
        }
    }

    // Under a window manager the stored rectangle is the outer one the window manager shows:
    // five sessions that move and resize the window through it, then five that touch nothing.
    // Each start shows exactly the rectangle the session before stored.
    void noDriftUnderAWindowManager() {
        const OnDisplay on(desktop);
        const QPoint moves[] = {{40, 20}, {-60, 15}, {25, -30}, {-15, 25}, {35, -10}};
        const QPoint sizes[] = {{29, 20}, {-17, 11}, {13, -9}, {-21, -14}, {8, 17}};
        QStringList ini{"[Config]", "Path=" + folder("a/")};
        QRect expected = DesignedOuter;
        for (int session = 0; session < 10; ++session) {
            ProgramRun run(program, ini, glyphs.path());
            const auto outer = [&run] { return run.outerRect(); };
            QTRY_COMPARE_WITH_TIMEOUT(run.outerRect(), expected, 5000);
            if (session < 5) {
                // The title bar, then the grip at the bottom-right corner of the frame.
                run.locate();
                const QPoint title(run.mainRect().left() + 200, run.mainRect().top() - 8);
                drag(title, title + moves[session], outer);
                expected.translate(moves[session]);
                QTRY_COMPARE_WITH_TIMEOUT(run.outerRect(), expected, 5000);
                run.locate();
                const QPoint grip = run.mainRect().bottomRight() + QPoint(-4, 3);
                drag(grip, grip + sizes[session], outer);
                expected.setSize(expected.size() + QSize(sizes[session].x(), sizes[session].y()));
                QTRY_COMPARE_WITH_TIMEOUT(run.outerRect(), expected, 5000);
            }
            QVERIFY(run.quitWithEnter());
            QCOMPARE(storedRect(run.iniPath()), expected);
            ini = fileLines(run.iniPath());
        }
    }

    // Scaled, the window manager works in device pixels and the settings file holds logical
    // ones. The window opens on the stored rectangle, within the rounding of a logical pixel
    // to device pixels, and a session that leaves the window alone stores back exactly what
    // it read, so nothing builds up from session to session. The first session moves and
    // resizes the window through the window manager; the next one opens where it was left.
    void noDriftAtScale_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void noDriftAtScale() {
        QFETCH(double, scale);
        const OnDisplay on(largeDesktop);
        const QPoint move(41, 23);
        const QPoint grow(29, 19);
        QRect stored(279, 179, 565, 487);
        QRect left; // where the first session left the window, in device pixels
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        const auto unsetScale = qScopeGuard([] { qunsetenv("QT_SCALE_FACTOR"); });
        for (int session = 0; session < 4; ++session) {
            ProgramRun run(program, configLines(folder("a/"), stored), glyphs.path());
            QVERIFY(!run.windowId().isEmpty());
            const auto outer = [&run] { return run.outerRect(); };
            // Where the session before left it, that rounding once more.
            const double slack = session == 1 ? 2 : 1;
            QTRY_VERIFY2_WITH_TIMEOUT(nearScaled(run.outerRect(), stored, scale, slack),
                                      rectText(run.outerRect()) + " for " + rectText(stored), 5000);
            if (session == 1)
                QVERIFY2(nearScaled(run.outerRect(),
                                    QRect(left.topLeft() / scale, left.size() / scale), scale,
                                    slack),
                         rectText(run.outerRect()) + " left at " + rectText(left));
            if (session == 0) {
                QRect expected = run.outerRect();
                run.locate();
                const QPoint title(run.mainRect().left() + 200, run.mainRect().top() - 8);
                drag(title, title + move, outer);
                expected.translate(move);
                QTRY_COMPARE_WITH_TIMEOUT(run.outerRect(), expected, 5000);
                run.locate();
                const QPoint grip = run.mainRect().bottomRight() + QPoint(-4, 3);
                drag(grip, grip + grow, outer);
                // The program takes the size as whole logical pixels.
                expected.setSize(expected.size() + QSize(grow.x(), grow.y()));
                const QRect logical(expected.topLeft() / scale, expected.size() / scale);
                QTRY_VERIFY2_WITH_TIMEOUT(nearScaled(run.outerRect(), logical, scale, 1),
                                          rectText(run.outerRect()) + " for " + rectText(expected),
                                          5000);
                left = run.outerRect();
            }
            QVERIFY(run.quitWithEnter());
            const QRect written = storedRect(run.iniPath());
            if (session == 0)
                QVERIFY2(nearScaled(left, written, scale, 2),
                         rectText(written) + " for " + rectText(left));
            else
                QCOMPARE(written, stored);
            stored = written;
        }
    }

    // A live resize through the window manager with a bad bitmap in the folder shows one error
    // box at a time; when it is answered the board is built at the final size (which shows
    // the box once more, as the file is still bad), and then no box comes.
    void liveResizeShowsOneErrorBoxAtATime() {
        const OnDisplay on(desktop);
        // Readable at start, spoilt before the drag.
        QVERIFY(writeGlyph(folder("many/zz-broken.bmp"), 1, Qt::black));
        ProgramRun run(program, {"[Config]", "Path=" + folder("many/")}, glyphs.path());
        run.waitForFrame(DesignedOuter);
        QFile broken(folder("many/zz-broken.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a bitmap at all") > 0);
        broken.close();

        const auto boxes = [&run] {
            QStringList ids = XSession::windowsTitled(QStringLiteral("Mosaikon"));
            ids.removeAll(run.windowId());
            return ids;
        };
        qsizetype most = 0;
        for (int step = 1; step <= 12; ++step) {
            const int width = 543 - 23 * step;
            XSession::run(QStringLiteral("xdotool"),
                          {"windowsize", run.windowId(), QString::number(width), "449"});
            // Each step of the resize is through before the next.
            QTRY_COMPARE_WITH_TIMEOUT(XSession::windowRect(run.windowId()).width(), width, 5000);
            most = qMax(most, boxes().size());
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes().size(), qsizetype(1), 5000);
        QCOMPARE(most, qsizetype(1));

        const QString first = boxes().constFirst();
        XSession::run(QStringLiteral("xdotool"), {"windowfocus", "--sync", first});
        run.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(boxes().size() == 1 && boxes().constFirst() != first, 5000);
        XSession::run(QStringLiteral("xdotool"), {"windowfocus", "--sync", boxes().constFirst()});
        run.key(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes().size(), qsizetype(0), 5000);

        // The board at the final width: 267 - 10 = 257 pixels, 7 columns. Its clicks are
        // answered, which they would not be with a box open, and still no box has come.
        run.locate();
        QCOMPARE(run.mainRect().width(), 543 - 23 * 12);
        run.clickAt(GlyphCentre(6, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("many/g06.bmp"), 5000);
        run.clickAt(GlyphCentre(0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("many/g07.bmp"), 5000);
        QCOMPARE(boxes().size(), qsizetype(0));
        QVERIFY(run.quitWithEnter());
        QFile::remove(folder("many/zz-broken.bmp"));
    }

    // A start over a bad bitmap under a window manager shows its one box: the window being
    // fitted into its frame while the box is open brings no second one.
    void startShowsOneErrorBox() {
        const OnDisplay on(desktop);
        QFile broken(folder("many/zz-broken.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a bitmap at all") > 0);
        broken.close();
        // The box and the main window bear the same title; the box is the smaller one. It
        // comes before the window is mapped: it is answered, then the window is framed, and
        // none follows.
        ProgramRun run(program, {"[Config]", "Path=" + folder("many/")}, glyphs.path());
        const auto boxes = [] {
            QStringList ids = XSession::windowsTitled(QStringLiteral("Mosaikon"));
            ids.removeIf([](const QString &id) { return XSession::windowRect(id).height() > 300; });
            return ids;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!boxes().isEmpty(), 10000);
        const QString box = boxes().constFirst();
        XSession::run(QStringLiteral("xdotool"), {"windowfocus", "--sync", box});
        XSession::run(QStringLiteral("xdotool"), {"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!boxes().contains(box), 5000);
        // The window that is left is the main one, framed where it was designed to be.
        const auto mainWindow = [] {
            const QStringList ids = XSession::windowsTitled(QStringLiteral("Mosaikon"));
            return ids.size() == 1 ? ids.constFirst() : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().isEmpty(), 5000);
        const QString window = mainWindow();
        QTRY_COMPARE_WITH_TIMEOUT(
            XSession::windowRect(window).marginsAdded(XSession::frameExtents(window)),
            DesignedOuter, 5000);
        // Enter on the quit button ends the program, which it would not with a box open.
        QCOMPARE(boxes().size(), qsizetype(0));
        XSession::run(QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
        run.key(QStringLiteral("Return"));
        QVERIFY(run.waitForExit());
        QFile::remove(folder("many/zz-broken.bmp"));
    }

    // Every hint shows on one line: as high as the plain one of "Refresh view".
    void hintsShowOnOneLine_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("glyph: arrow-down.bmp (4)") << GlyphCentre(0, 0);
        QTest::newRow("group toggle") << GroupButton;
    }

    void hintsShowOnOneLine() {
        QFETCH(QPoint, at);
        const OnDisplay on(desktop);
        ProgramRun run(program, {"[Config]", "Path=" + folder("hints/")}, glyphs.path());
        run.waitForFrame(DesignedOuter);
        run.moveTo(UpdateButton);
        QTRY_VERIFY_WITH_TIMEOUT(!run.toolTipRect().isEmpty(), 5000);
        const int oneLine = run.toolTipRect().height();
        run.moveTo(QPoint(300, 300)); // the empty board: the tip goes
        QTRY_VERIFY_WITH_TIMEOUT(run.toolTipRect().isEmpty(), 5000);
        run.moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(!run.toolTipRect().isEmpty(), 5000);
        QCOMPARE(run.toolTipRect().height(), oneLine);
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
        QVERIFY(run.waitForPixel(GlyphCentre(2, 0), Qt::black)); // disk.bmp: the board is up
        run.clickAt(GlyphCentre(column, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + name, 5000);
        // A middle click pastes it too.
        QCOMPARE(XSession::primaryText(), dir + name);
        QVERIFY(run.quitWithEnter());
    }

    // The glyph menu's copies of text go where a click's copy goes: on the clipboard and on
    // the primary selection, each replacing what was there.
    void glyphMenuCopiesText_data() {
        QTest::addColumn<int>("item"); // from the top of the menu
        QTest::addColumn<QString>("text");
        QTest::newRow("Copy path") << 1 << "<dir>Cross.bmp";
        QTest::newRow("Copy file name") << 2 << "Cross.bmp";
    }
    void glyphMenuCopiesText() {
        QFETCH(int, item);
        QFETCH(QString, text);
        const QString dir = folder("a/");
        text.replace(QStringLiteral("<dir>"), dir);
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(2, 0), Qt::black));
        run.clickAt(GlyphCentre(2, 0)); // disk.bmp, on both
        QTRY_COMPARE_WITH_TIMEOUT(XSession::primaryText(), dir + "disk.bmp", 5000);
        run.clickAt(GlyphCentre(1, 0), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!run.popupMenuRect().isEmpty(), 5000);
        for (int i = 0; i < item; ++i)
            run.key(QStringLiteral("Down"));
        run.key(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), text, 5000);
        QCOMPARE(XSession::primaryText(), text);
        QVERIFY(run.quitWithEnter());
    }

    // A folder or file named on the command line is the one shown, and the one kept.
    void startsOnTheFolderNamed_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("relative folder") << "b";
        QTest::newRow("file address") << "file://<glyphs>/b/plus.bmp";
    }

    void startsOnTheFolderNamed() {
        QFETCH(QString, argument);
        argument.replace(QStringLiteral("<glyphs>"), glyphs.path());
        const QString dir = folder("b/");
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path(), {argument});
        QVERIFY(!run.mainRect().isEmpty());
        QVERIFY(run.waitForPixel(GlyphCentre(1, 0), Qt::darkGreen)); // plus.bmp of b/
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + "minus.bmp", 5000);
        QVERIFY(run.quitWithEnter());
        const QStringList lines = fileLines(run.iniPath());
        QVERIFY(lines.contains("Path=" + dir));
        QVERIFY(lines.contains("History0=" + dir));
    }

    void togglesChangeWhatButtonsShow() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(2, 0), Qt::black));
        const QImage before = run.grabClient();
        const auto glyph = [](const QImage &shot, int column) {
            return shot.copy(GlyphRect(column, 0));
        };
        // Waits until the board shows what looks() tells of a grab; the grab it was.
        QImage shot;
        const auto waitForLooks = [&](const auto &looks) {
            return QTest::qWaitFor([&] { return looks(shot = run.grabClient()); }, 5000);
        };

        // Group mode: the first glyph is latched down, the others stay as they were.
        run.clickAt(QPoint(380 + 13, 404 + 5 + 13));
        QVERIFY(waitForLooks(
            [&](const QImage &s) { return !sameLook(glyph(s, 0), glyph(before, 0)); }));
        const QImage latched = glyph(shot, 0);
        QVERIFY(sameLook(glyph(shot, 1), glyph(before, 1)));
        // Another click latches the third and releases the first; off the buttons, none is
        // hot, and the third has the first one's latched frame.
        run.clickAt(GlyphCentre(2, 0));
        run.moveTo(QPoint(200, 300));
        QVERIFY2(waitForLooks([&](const QImage &s) {
                     return sameLook(glyph(s, 0), glyph(before, 0)) &&
                            sameFrame(glyph(s, 2), latched);
                 }),
                 "the third glyph is not latched alone");
        QVERIFY(!sameLook(glyph(shot, 2), glyph(before, 2)));
        const QImage grouped = shot;

        // Disabled mode: every glyph shows another look; a click copies nothing.
        run.clickAt(QPoint(410 + 13, 404 + 5 + 13));
        QVERIFY2(waitForLooks([&](const QImage &s) {
                     for (int column = 0; column < 3; ++column)
                         if (sameLook(glyph(s, column), glyph(grouped, column)))
                             return false;
                     return true;
                 }),
                 "a glyph keeps its look when disabled");
        XSession::run(QStringLiteral("xclip"), {"-selection", "clipboard", "/dev/null"});
        run.clickAt(GlyphCentre(1, 0));

        // Both toggles off again: the board looks as it did at start; the click in between
        // was handled before them, and copied nothing.
        run.clickAt(QPoint(410 + 13, 404 + 5 + 13));
        run.clickAt(QPoint(380 + 13, 404 + 5 + 13));
        run.moveTo(QPoint(200, 300));
        QVERIFY2(waitForLooks([&](const QImage &s) {
                     for (int column = 0; column < 3; ++column)
                         if (!sameLook(glyph(s, column), glyph(before, column)))
                             return false;
                     return true;
                 }),
                 "the board does not look as it did at start");
        QCOMPARE(XSession::clipboardText(), QString());
        QVERIFY(run.quitWithEnter());
    }

    void parentFolderButton() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/sub2/")}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(0, 0), Qt::black));
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("a/sub2/zoom.bmp"), 5000);
        run.clickAt(FolderUp);
        QVERIFY(run.waitForPixel(GlyphCentre(0, 0), Qt::red)); // arrow.bmp of a/
        run.clickAt(GlyphCentre(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), folder("a/arrow.bmp"), 5000);
        QVERIFY(run.quitWithEnter());
    }

    void chooserClosedWithEscape() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("b/")}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(1, 0), Qt::darkGreen));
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
        QVERIFY(run.waitForPixel(GlyphCentre(1, 0), Qt::blue));
        run.clickAt(FolderText);
        run.key(QStringLiteral("ctrl+a"));
        run.type(folder("b/"));
        run.key(QStringLiteral("Tab"));
        // The typed folder now heads the list; choosing it shows its glyphs.
        run.clickAt(FolderArrow);
        QTRY_VERIFY_WITH_TIMEOUT(!run.popupMenuRect().isEmpty(), 5000);
        run.clickAt(QPoint(FolderText.x(), 25 + 21 + 8));
        QVERIFY(run.waitForPixel(GlyphCentre(1, 0), Qt::darkGreen));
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

    // Without the mouse: F6 from the quit button to the board, Right and Return copy the
    // second glyph's path; the Menu key opens its menu, where "Copy file name" (the second
    // item) is chosen; then Right and Return copy the third glyph's path, which they would
    // not if a second menu had opened.
    void keyboardCopiesThePath() {
        const QString dir = folder("a/");
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(2, 0), Qt::black));
        for (const char *key : {"F6", "Right", "Return"})
            run.key(QString::fromLatin1(key));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + "Cross.bmp", 5000);
        for (const char *key : {"Menu", "Down", "Down", "Return"})
            run.key(QString::fromLatin1(key));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), QStringLiteral("Cross.bmp"), 5000);
        for (const char *key : {"Right", "Return"})
            run.key(QString::fromLatin1(key));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + "disk.bmp", 5000);
        // From the board, Shift+Tab goes back to the quit button, where it was reached from.
        run.key(QStringLiteral("shift+Tab"));
        QVERIFY(run.quitWithEnter());
    }

    // Letters typed on the board find a glyph by its name, as the X server's keys type them
    // (capitals through Shift); Return copies its path.
    void typingFindsAGlyph() {
        const QString dir = folder("find/");
        QVERIFY(QDir().mkpath(dir));
        for (const char *name : {"bell.bmp", "Cross.bmp", "cut.bmp"})
            QVERIFY(writeGlyph(dir + QLatin1String(name), 1, Qt::black));
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(2, 0), Qt::black));
        run.key(QStringLiteral("F6"));
        // Typed again until it has copied: keys held up beyond the pause between letters
        // would make two searches of them.
        const auto found = [&run](const QString &typed, const QString &path) {
            return QTest::qWaitFor(
                [&] {
                    run.type(typed);
                    run.key(QStringLiteral("Return"));
                    return XSession::clipboardText() == path;
                },
                10000);
        };
        QVERIFY(found(QStringLiteral("CU"), dir + "cut.bmp"));
        QVERIFY(found(QStringLiteral("cr"), dir + "Cross.bmp"));
        run.key(QStringLiteral("shift+Tab"));
        QVERIFY(run.quitWithEnter());
    }

    // The window's keys under a window manager, the mouse used only to wait for the first
    // board: F6 to the board, where Home and Return copy the first glyph's path; a live
    // resize through the window manager leaves the focus there (End and Return copy the
    // last, where Return would quit from the quit button); F5 shows a glyph saved meanwhile
    // and Alt+Up the parent folder's, the focus still on the board; Ctrl+L takes the folder
    // field's whole text (Ctrl+C copies it); Ctrl+O opens the chooser; Ctrl+Q quits.
    void keysUnderAWindowManager() {
        const OnDisplay on(desktop);
        const QString dir = folder("keys/");
        QVERIFY(QDir().mkpath(dir + "sub"));
        for (const char *name : {"k0.bmp", "k1.bmp", "k2.bmp", "sub/s0.bmp", "sub/s1.bmp"})
            QVERIFY(writeGlyph(dir + name, 1, Qt::black));
        ProgramRun run(program, {"[Config]", "Path=" + dir + "sub/"}, glyphs.path());
        run.waitForFrame(DesignedOuter);
        QTRY_VERIFY_WITH_TIMEOUT(
            (run.clickAt(GlyphCentre(1, 0)), XSession::clipboardText() == dir + "sub/s1.bmp"),
            10000);
        // Keys that copy the same path however often they are pressed, until they have.
        const auto copied = [&run](const char *keys, const QString &path) {
            return QTest::qWaitFor(
                [&] {
                    for (const QString &key : QString::fromLatin1(keys).split(u' '))
                        run.key(key);
                    return XSession::clipboardText() == path;
                },
                10000);
        };
        run.key(QStringLiteral("F6"));
        QVERIFY(copied("Home Return", dir + "sub/s0.bmp"));

        // The window manager's resize by Alt and the right button, which takes the keyboard
        // from the window while it lasts.
        const QPoint from = run.mainRect().topLeft() + QPoint(150, 120);
        const auto mouse = [](const QStringList &args) {
            XSession::run(QStringLiteral("xdotool"), args);
        };
        mouse({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
        mouse({"keydown", "alt", "mousedown", "3"});
        for (int step = 1; step <= 6; ++step)
            mouse({"mousemove", "--sync", QString::number(from.x() + 20 * step),
                   QString::number(from.y() + 5 * step)});
        QTRY_VERIFY_WITH_TIMEOUT(run.outerRect().width() < DesignedOuter.width() - 60, 5000);
        mouse({"mouseup", "3", "keyup", "alt"});
        QVERIFY(copied("End Return", dir + "sub/s1.bmp"));

        QVERIFY(writeGlyph(dir + "sub/s2.bmp", 1, Qt::black));
        run.key(QStringLiteral("F5"));
        QVERIFY(copied("End Return", dir + "sub/s2.bmp"));
        run.key(QStringLiteral("alt+Up"));
        QVERIFY(copied("End Return", dir + "k2.bmp"));

        QVERIFY(copied("ctrl+l ctrl+c", dir));
        run.key(QStringLiteral("ctrl+o"));
        QVERIFY(!run.waitForWindow(QStringLiteral("Select Directory")).isEmpty());
        run.key(QStringLiteral("Escape"));
        QVERIFY(run.windowGone(QStringLiteral("Select Directory")));
        run.key(QStringLiteral("ctrl+q"));
        QVERIFY(run.waitForExit());
    }

    // A right click on a glyph, then "Copy as file" (the third item): another program reads
    // the file itself off the clipboard, as a file manager pastes it.
    void glyphMenuCopiesTheFile() {
        const QString dir = folder("a/");
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(1, 0), Qt::blue));
        run.clickAt(GlyphCentre(1, 0), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!run.popupMenuRect().isEmpty(), 5000);
        for (const char *key : {"Down", "Down", "Down", "Return"})
            run.key(QString::fromLatin1(key));
        const QByteArray url = QUrl::fromLocalFile(dir + "Cross.bmp").toEncoded();
        QTRY_COMPARE_WITH_TIMEOUT(
            XSession::run(QStringLiteral("xclip"),
                          {"-o", "-selection", "clipboard", "-t", "text/uri-list"}),
            QString::fromLatin1(url + "\r\n"), 5000);
        QCOMPARE(XSession::run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t",
                                                         "x-special/gnome-copied-files"}),
                 QString::fromLatin1("copy\n" + url));
        // The right click latched nothing: the board looks as it did.
        QVERIFY(run.quitWithEnter());
    }

    // "Follow changes" switched on in the board's menu (the third item from its end, from a
    // right click below the glyphs): a glyph saved into the folder appears on the board, and
    // the choice is kept.
    void followChangesShowsANewGlyph() {
        const QString dir = folder("follow/");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeGlyph(dir + "a.bmp", 1, Qt::black));
        ProgramRun run(program, {"[Config]", "Path=" + dir}, glyphs.path());
        QVERIFY(run.waitForPixel(GlyphCentre(0, 0), Qt::black));
        QVERIFY(!run.watchesFolder(dir));
        run.clickAt(QPoint(300, 300), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!run.popupMenuRect().isEmpty(), 5000);
        for (int up = 0; up < 3; ++up)
            run.key(QStringLiteral("Up"));
        run.key(QStringLiteral("Return"));
        // The folder's watch in place: from now on its changes are told.
        QTRY_VERIFY_WITH_TIMEOUT(run.watchesFolder(dir), 5000);

        QVERIFY(writeGlyph(dir + "b.bmp", 1, Qt::red));
        QTRY_COMPARE_WITH_TIMEOUT(run.grabClient().pixelColor(GlyphCentre(1, 0)), QColor(Qt::red),
                                  5000);
        run.clickAt(GlyphCentre(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(XSession::clipboardText(), dir + "b.bmp", 5000);
        QVERIFY(run.quitWithEnter());
        QVERIFY(fileLines(run.iniPath()).contains(QStringLiteral("Follow=1")));
    }

    void windowCarriesTheApplicationIcon() {
        ProgramRun run(program, {"[Config]", "Path=" + folder("a/")}, glyphs.path());
        const QString window = run.waitForWindow(QStringLiteral("Mosaikon"));
        QVERIFY(!window.isEmpty());
        const QString props =
            XSession::run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS"),
                           QStringLiteral("_NET_WM_NAME"), QStringLiteral("_NET_WM_ICON")});
        // The class the desktop entry's StartupWMClass names, so that task bars group the
        // window with its launcher; and a title without the application's name appended.
        QVERIFY2(props.contains(QStringLiteral("WM_CLASS(STRING) = \"mosaikon\", \"%1\"")
                                    .arg(desktopEntryValue("StartupWMClass"))),
                 qPrintable(props.left(400)));
        QVERIFY(props.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Mosaikon\"\n")));
        // The icon in the sizes window managers draw it at.
        for (int size : {16, 24, 32, 48, 64, 128})
            QVERIFY2(props.contains(QStringLiteral("Icon (%1 x %1):").arg(size)),
                     qPrintable(QString::number(size)));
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
    return XSession::runTests(argc, argv, [](int argc, char **argv) {
        TestEndToEnd tc;
        return QTest::qExec(&tc, argc, argv);
    });
}

#include "tst_e2e.moc"
