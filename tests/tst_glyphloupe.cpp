// The loupe: a glyph's four looks as a board button draws them, magnified, and the file
// followed as the board is rebuilt.
#include "controls/ButtonBoard.h"
#include "dialogs/GlyphLoupe.h"
#include "graphics/PixelBudget.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/GatedLoader.h"
#include "support/ModalWatcher.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>

namespace {

const QColor Face(190, 200, 210);
const QColor Highlight(240, 250, 160);
const QColor Shadow(100, 60, 60);
const QColor Olive(128, 128, 0);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

QPalette fixedPalette() {
    QPalette pal;
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
        pal.setColor(role, Face);
    pal.setColor(QPalette::Light, Highlight);
    pal.setColor(QPalette::Dark, Shadow);
    return pal;
}

enum Look { Up, Disabled, Held, Latched };
const char *const LookNames[] = {"lookUp", "lookDisabled", "lookHeld", "lookLatched"};

// One pixel of a look that must show, in glyph-image coordinates.
struct Ink {
    int look;
    QPoint at;
    QColor colour;
};

// Two images on olive: a red square and a red line at the right edge, and as the disabled
// look a white and a grey square.
QImage twoImages() {
    return BmpWriter::strip(2, 16, 16, [](int i, int x, int y) -> QColor {
        if (i == 0)
            return (x >= 4 && x < 8 && y >= 4 && y < 8) || (x == 15 && y < 3) ? Red : Olive;
        if (x >= 4 && x < 8 && y >= 4 && y < 8)
            return Qt::white;
        return x >= 10 && x < 13 && y >= 10 && y < 13 ? QColor(128, 128, 128) : Olive;
    });
}

// One image on olive: a black square, from which the disabled look is embossed.
QImage oneImage() {
    return BmpWriter::strip(1, 16, 16, [](int, int x, int y) -> QColor {
        return x >= 6 && x < 9 && y >= 6 && y < 9 ? Black : Olive;
    });
}

// Runs ask() and waits until the loupe has taken what the read it asked for found.
bool readBy(TGlyphLoupe &loupe, const std::function<void()> &ask) {
    QSignalSpy read(&loupe, &TGlyphLoupe::fileRead);
    ask();
    return read.wait(10000);
}

bool shown(TGlyphLoupe &loupe, const QString &path) {
    return readBy(loupe, [&] { loupe.showFile({path, QFile::encodeName(path)}); });
}

bool reloaded(TGlyphLoupe &loupe) {
    return readBy(loupe, [&] { loupe.reload(); });
}

// The loupe's reads through gate, which holds the files it is told to hold.
void readThrough(TGlyphLoupe &loupe, const GatedLoader &gate) {
    loupe.setLoader([read = gate.loader()](const QByteArray &rawPath) {
        return read(QFile::decodeName(rawPath));
    });
}

QImage viewOf(const TGlyphLoupe &loupe, int look) {
    auto *view = loupe.findChild<QWidget *>(QString::fromLatin1(LookNames[look]));
    return view ? view->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

Q_DECLARE_METATYPE(QList<Ink>)

class TestGlyphLoupe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // Each pixel of a look is a block of 8 x 8 of its colour, with the grid on its first
    // row and column.
    void magnifiedLooks_data() {
        QTest::addColumn<QImage>("strip");
        QTest::addColumn<QList<Ink>>("ink");
        QTest::addColumn<QString>("title");
        QTest::newRow("two images: the second is the disabled look")
            << twoImages()
            << QList<Ink>{{Up, {5, 5}, Red},
                          {Held, {7, 5}, Red},
                          {Held, {15, 1}, Red},
                          {Up, {15, 0}, Red},
                          {Latched, {7, 7}, Red},
                          {Latched, {15, 2}, Red},
                          {Disabled, {5, 5}, Highlight},
                          {Disabled, {7, 4}, Highlight},
                          {Disabled, {11, 11}, Shadow}}
            << "strip.bmp (32 × 16, 2 images)";
        QTest::newRow("one image: the disabled look embossed from its black")
            << oneImage()
            << QList<Ink>{{Up, {7, 7}, Black},
                          {Held, {8, 8}, Black},
                          {Disabled, {6, 6}, Shadow},
                          {Disabled, {8, 8}, Shadow},
                          {Disabled, {9, 9}, Highlight}}
            << "strip.bmp (16 × 16, 1 image)";
    }
    void magnifiedLooks() {
        QFETCH(QImage, strip);
        QFETCH(QList<Ink>, ink);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("strip.bmp"));
        QVERIFY(BmpWriter::write(path, strip));
        TGlyphLoupe loupe(std::make_shared<PixelBudget>());
        loupe.setPalette(fixedPalette());
        QVERIFY(shown(loupe, path));
        QVERIFY(loupe.isVisible());
        QCOMPARE(loupe.windowTitle(), title);
        // The strip's transparent colour, its bottom-left pixel.
        QCOMPARE(loupe.findChild<QLabel *>(QStringLiteral("swatchName"))->text(),
                 QStringLiteral("#808000"));
        const QImage swatch =
            loupe.findChild<QLabel *>(QStringLiteral("swatch"))->pixmap().toImage();
        QCOMPARE(QColor(swatch.pixel(8, 8)), Olive);

        // Each look's image, as the button draws it, pixel for pixel.
        constexpr int z = TGlyphLoupe::Zoom;
        for (int look = Up; look <= Latched; ++look)
            QCOMPARE(viewOf(loupe, look).size(), QSize(16 * z + 1, 16 * z + 1));
        for (const Ink &i : std::as_const(ink)) {
            const QImage view = viewOf(loupe, i.look);
            const QPoint px = i.at * z;
            const QString where = QStringLiteral("%1 (%2, %3)")
                                      .arg(QLatin1String(LookNames[i.look]))
                                      .arg(i.at.x())
                                      .arg(i.at.y());
            for (int y = 1; y < z; ++y)
                for (int x = 1; x < z; ++x)
                    QVERIFY2(QColor(view.pixel(px + QPoint(x, y))) == i.colour,
                             qPrintable(where + QStringLiteral(": ") +
                                        QColor(view.pixel(px + QPoint(x, y))).name()));
            // A thin grid line between it and its neighbours.
            QVERIFY2(QColor(view.pixel(px + QPoint(0, z / 2))) != i.colour, qPrintable(where));
            QVERIFY2(QColor(view.pixel(px + QPoint(z / 2, 0))) != i.colour, qPrintable(where));
        }
    }

    // Read again: changed pixels show, a file that cannot be read shows blank looks, and one
    // that is gone closes the window.
    void reloadFollowsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("strip.bmp"));
        QVERIFY(BmpWriter::write(path, twoImages()));
        TGlyphLoupe loupe(std::make_shared<PixelBudget>());
        loupe.setPalette(fixedPalette());
        QVERIFY(shown(loupe, path));
        const QPoint red = QPoint(5, 5) * TGlyphLoupe::Zoom + QPoint(4, 4);
        QCOMPARE(QColor(viewOf(loupe, Up).pixel(red)), Red);

        QVERIFY(BmpWriter::write(path, oneImage()));
        QVERIFY(reloaded(loupe));
        QVERIFY(loupe.isVisible());
        QCOMPARE(loupe.windowTitle(), QStringLiteral("strip.bmp (16 × 16, 1 image)"));
        QVERIFY(QColor(viewOf(loupe, Up).pixel(red)) != Red);

        QVERIFY(writeBytes(path, "BM12"));
        QVERIFY(reloaded(loupe));
        QVERIFY(loupe.isVisible());
        QCOMPARE(loupe.windowTitle(), QStringLiteral("strip.bmp"));
        QVERIFY(!loupe.findChild<QLabel *>(QStringLiteral("swatch"))->isVisibleTo(&loupe));

        QVERIFY(QFile::remove(path));
        QVERIFY(reloaded(loupe));
        QVERIFY(!loupe.isVisible());
    }

    // A file that cannot be read is reported, and the window stays as it was.
    void unreadableFileIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.bmp"));
        QVERIFY(writeBytes(path, "not a bitmap at all"));
        TGlyphLoupe loupe(std::make_shared<PixelBudget>());
        ModalWatcher boxes;
        QVERIFY(shown(loupe, path));
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, QStringLiteral("Bitmap ist ungültig."));
        QCOMPARE(boxes.seen()[0].icon, int(QMessageBox::Critical));
        QVERIFY(!loupe.isVisible());
        QCOMPARE(loupe.file(), QString());
    }

    // The window answers while its file is read: its looks stay as they are until the file
    // is in, and a file asked for later takes the place of one still being read.
    void readsOffTheWindowsThread() {
        QTemporaryDir dir;
        const QString firstName = QStringLiteral("first.bmp"); // the gate holds files by name
        const QString first = dir.filePath(firstName);
        const QString second = dir.filePath(QStringLiteral("second.bmp"));
        const QString third = dir.filePath(QStringLiteral("third.bmp"));
        QVERIFY(BmpWriter::write(first, twoImages()));
        QVERIFY(BmpWriter::write(second, oneImage()));
        QVERIFY(BmpWriter::write(third, oneImage()));
        GatedLoader gate;
        TGlyphLoupe loupe(std::make_shared<PixelBudget>());
        readThrough(loupe, gate);
        QVERIFY(shown(loupe, first));
        const QString firstTitle = QStringLiteral("first.bmp (32 × 16, 2 images)");
        QCOMPARE(loupe.windowTitle(), firstTitle);

        // Read again while the file is held: the call returns, the looks stay.
        gate.hold(firstName);
        QVERIFY(BmpWriter::write(first, oneImage()));
        QSignalSpy read(&loupe, &TGlyphLoupe::fileRead);
        loupe.reload();
        QTRY_COMPARE(gate.started(firstName), 2);
        QCoreApplication::processEvents();
        QCOMPARE(loupe.windowTitle(), firstTitle);
        QCOMPARE(read.count(), 0);
        gate.letGo(firstName);
        QVERIFY(read.wait(10000));
        QCOMPARE(loupe.windowTitle(), QStringLiteral("first.bmp (16 × 16, 1 image)"));

        // A file asked for while the one before it is held: the held one, once read, is not
        // shown after it.
        gate.hold(firstName);
        loupe.showFile({first, QFile::encodeName(first)});
        QTRY_COMPARE(gate.started(firstName), 3);
        QVERIFY(shown(loupe, second));
        QCOMPARE(loupe.windowTitle(), QStringLiteral("second.bmp (16 × 16, 1 image)"));
        gate.letGo(firstName);
        QTRY_COMPARE(gate.finished(firstName), 3);
        QVERIFY(shown(loupe, third));
        QCOMPARE(loupe.windowTitle(), QStringLiteral("third.bmp (16 × 16, 1 image)"));
        QCOMPARE(loupe.file(), third);
    }

    void escapeCloses() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("strip.bmp"));
        QVERIFY(BmpWriter::write(path, oneImage()));
        TGlyphLoupe loupe(std::make_shared<PixelBudget>());
        QVERIFY(shown(loupe, path));
        QVERIFY(loupe.isVisible());
        QTest::keyClick(&loupe, Qt::Key_Escape);
        QVERIFY(!loupe.isVisible());
    }

    // Shown from the board, it is read again at each rebuild of the board, and closes when
    // the file has gone.
    void followsTheBoard() {
        BoardWindow w;
        w.addGlyphs(2);
        QVERIFY(BmpWriter::write(w.file(QStringLiteral("strip.bmp")), twoImages()));
        w.show();
        QVERIFY(PopupMenu(QStringLiteral("Show in loupe")).openOn(w.board(), w.at(2)));
        auto *loupe = w.fm->findChild<TGlyphLoupe *>();
        QVERIFY(loupe);
        QTRY_VERIFY(loupe->isVisible());
        QCOMPARE(loupe->windowTitle(), QStringLiteral("strip.bmp (32 × 16, 2 images)"));

        QVERIFY(BmpWriter::write(w.file(QStringLiteral("strip.bmp")), oneImage()));
        QVERIFY(readBy(*loupe, [&] { w.fm->resize(w.fm->width() - 40, w.fm->height()); }));
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(loupe->windowTitle(), QStringLiteral("strip.bmp (16 × 16, 1 image)"));

        QVERIFY(QFile::remove(w.file(QStringLiteral("strip.bmp"))));
        QVERIFY(readBy(*loupe, [&] { QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton); }));
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(!loupe->isVisible());
    }
};

MOSAIKON_TEST_MAIN(TestGlyphLoupe)
#include "tst_glyphloupe.moc"
