// The board's background around its buttons, and the [Board] section that keeps it and the
// following of the folder.
#include "app/BoardBackground.h"
#include "app/FolderFollow.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "settings/IniFile.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/PopupMenu.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/ScrollBox.h"

namespace {

using Kind = BoardBackground::Kind;

BoardBackground *backgroundOf(const TfmMain &fm) {
    return fm.findChild<BoardBackground *>();
}

FolderFollow *followOf(const TfmMain &fm) {
    return fm.findChild<FolderFollow *>();
}

// What the board shows, at one pixel a pixel.
QImage boardPicture(TfmMain &fm) {
    return MainWindowProbe(fm).sbxGlyphs()->contents()->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
}

} // namespace

class TestBoardBackground : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pixels of the margin, of the gap between two buttons, and of the board below them.
    void pixelsAroundTheButtons_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPoint>>("at");
        QTest::addColumn<QList<QRgb>>("colours"); // 0: the system's window colour
        const QList<QPoint> at{{2, 2}, {33, 15}, {10, 2}, {2, 17}, {300, 200}, {305, 200}};
        QTest::newRow("window colour")
            << "Background/Window colour" << int(Kind::Window) << at << QList<QRgb>(at.size(), 0);
        QTest::newRow("light") << "Background/Light" << int(Kind::Light) << at
                               << QList<QRgb>(at.size(), BoardBackground::LightColour);
        QTest::newRow("dark") << "Background/Dark" << int(Kind::Dark) << at
                              << QList<QRgb>(at.size(), BoardBackground::DarkColour);
        // Squares of 8 pixels from the board's corner, the first light.
        const QRgb l = BoardBackground::CheckerLight;
        const QRgb d = BoardBackground::CheckerDark;
        QTest::newRow("checkerboard") << "Background/Checkerboard" << int(Kind::Checkerboard) << at
                                      << QList<QRgb>{l, d, d, l, l, d};
    }
    void pixelsAroundTheButtons() {
        QFETCH(QString, choice);
        QFETCH(int, kind);
        QFETCH(QList<QPoint>, at);
        QFETCH(QList<QRgb>, colours);
        BoardWindow w;
        // Cyan (the transparent colour, at the bottom left) around a red square.
        QImage glyph = BmpWriter::filled(16, 16, Qt::cyan);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                glyph.setPixel(x, y, qRgb(255, 0, 0));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            QVERIFY(BmpWriter::write(w.file(QString::fromLatin1(name)), glyph));
        w.show();
        const QImage before = boardPicture(*w.fm);
        const QRgb window =
            w.probe().sbxGlyphs()->contents()->palette().color(QPalette::Window).rgb();

        // Chosen from the board's own menu, around the buttons.
        QVERIFY(PopupMenu(choice).openOn(w.probe().sbxGlyphs()->contents(), QPoint(300, 200)));
        QCOMPARE(int(backgroundOf(*w.fm)->kind()), kind);

        // Also on the next board, after a rebuild.
        for (const char *when : {"chosen", "rebuilt"}) {
            if (QByteArray(when) == "rebuilt") {
                w.fm->resize(w.fm->width() - 31, w.fm->height());
                QVERIFY(waitForBoard(*w.fm));
            }
            const QImage after = boardPicture(*w.fm);
            for (qsizetype i = 0; i < at.size(); ++i)
                QVERIFY2(after.pixel(at[i]) == (colours[i] ? colours[i] | 0xFF000000u : window),
                         qPrintable(QStringLiteral("%1 (%2, %3): %4")
                                        .arg(QLatin1String(when))
                                        .arg(at[i].x())
                                        .arg(at[i].y())
                                        .arg(QColor(after.pixel(at[i])).name())));
            // The buttons' faces and glyphs are what they were. (The style's frame may round
            // its corners smoothly over what lies beneath, so its outer pixels are left out.)
            for (int n = 0; n < 3; ++n) {
                const GraphicSpeedButton *b = w.button(n);
                const QRect face = b->faceRect(w.board())
                                       .adjusted(1, 1, -1, -1)
                                       .translated(b->geometry().topLeft());
                QCOMPARE(after.copy(face), before.copy(face));
            }
        }
    }

    void readFromTheSettingsFile_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("follow");
        QTest::newRow("no section") << QStringList{} << int(Kind::Window) << false;
        QTest::newRow("checkerboard, following")
            << QStringList{"[Board]", "Background=Checkerboard", "Follow=1"}
            << int(Kind::Checkerboard) << true;
        QTest::newRow("letter case ignored")
            << QStringList{"[board]", "background=dARK"} << int(Kind::Dark) << false;
        QTest::newRow("unknown value") << QStringList{"[Board]", "Background=Purple", "Follow=x"}
                                       << int(Kind::Window) << false;
        QTest::newRow("empty value")
            << QStringList{"[Board]", "Background=", "Follow=0"} << int(Kind::Window) << false;
    }
    void readFromTheSettingsFile() {
        QFETCH(QStringList, lines);
        QFETCH(int, kind);
        QFETCH(bool, follow);
        BoardWindow w(lines);
        QCOMPARE(int(backgroundOf(*w.fm)->kind()), kind);
        QCOMPARE(followOf(*w.fm)->following(), follow);
    }

    // Written when the window is destroyed; a setting at its default is not added to a file
    // that never held it, but one that is held is written back.
    void writtenAtExit_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<QStringList>("board"); // the [Board] section written, in file order
        QTest::newRow("defaults, none held")
            << QStringList{} << int(Kind::Window) << false << QStringList{};
        QTest::newRow("chosen") << QStringList{} << int(Kind::Light) << true
                                << QStringList{"[Board]", "Background=Light", "Follow=1"};
        QTest::newRow("back to the defaults")
            << QStringList{"[Board]", "Background=Dark", "Follow=1"} << int(Kind::Window) << false
            << QStringList{"[Board]", "Background=Window", "Follow=0"};
    }
    void writtenAtExit() {
        QFETCH(QStringList, lines);
        QFETCH(int, kind);
        QFETCH(bool, follow);
        QFETCH(QStringList, board);
        {
            BoardWindow w(lines);
            backgroundOf(*w.fm)->setKind(Kind(kind));
            followOf(*w.fm)->setFollowing(follow);
        }
        const QStringList written = readLines(programIniPath());
        const qsizetype at = written.indexOf(u"[Board]"_qs);
        QCOMPARE(at >= 0 ? written.mid(at, 3) : QStringList(), board);
    }
};

MOSAIKON_TEST_MAIN(TestBoardBackground)
#include "tst_boardbackground.moc"
