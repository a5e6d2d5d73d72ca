// The board built from reads that overlap: buttons placed in list order, the box of the first
// file in list order that fails and of no other, none from a build that a newer one ended, a
// window that answers (and closes) while a file is still being read, and the sign that the
// board is being read.
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/SpeedButton.h"
#include "glyphs/GlyphReads.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/GatedLoader.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// A window whose board's files are read through gates.
struct GatedWindow : BoardWindow {
    GatedLoader gates;

    GatedWindow() { MainWindowProbe(*fm).boardBuild()->reads()->setLoader(gates.loader()); }

    // Files named "*bad*" are folders, which fail to open; the others are glyphs.
    void addFiles(const QStringList &names) {
        for (const QString &name : names)
            if (name.contains(u"bad"))
                QVERIFY(QDir().mkpath(file(name)));
            else
                QVERIFY(BmpWriter::write(file(name), BmpWriter::filled(16, 16, Qt::cyan), 24));
    }

    // Shows the window on the folder, at 16 columns, without waiting for its board.
    void showOnFolder() {
        probe().setGlyphDir(folder());
        fm->resize(537, 440);
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm.get()));
    }

    // The buttons placed so far, shown or not.
    int placed() const {
        int n = 0;
        for (const QList<GraphicSpeedButton *> &column : std::as_const(probe().ButtonGrid()))
            n += int(column.size() - column.count(nullptr));
        return n;
    }

    QString openError(const QString &name) const {
        return QStringLiteral("Datei %1 kann nicht geöffnet werden. Is a directory.")
            .arg(file(name));
    }
};

} // namespace

class TestBoardBuild : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }

    // The held files are let go once every other one before the first failure has been read;
    // until then no box is shown, whatever failed behind them.
    void firstFailureInListOrder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("failing"); // the file the one box names
        QTest::addColumn<int>("buttons");     // placed in the end, the failing one's included

        QTest::newRow("the first fails")
            << QStringList{"1bad.bmp", "2.bmp", "3.bmp"} << QStringList{} << "1bad.bmp" << 1;
        QTest::newRow("one in the middle fails")
            << QStringList{"1.bmp", "2bad.bmp", "3.bmp"} << QStringList{} << "2bad.bmp" << 2;
        QTest::newRow("the last fails")
            << QStringList{"1.bmp", "2.bmp", "3bad.bmp"} << QStringList{} << "3bad.bmp" << 3;
        QTest::newRow("a slow file, a later one fails")
            << QStringList{"1.bmp", "2.bmp", "3bad.bmp"} << QStringList{"2.bmp"} << "3bad.bmp" << 3;
        QTest::newRow("a slow file fails, a later one fails at once")
            << QStringList{"1.bmp", "2bad.bmp", "3.bmp", "4bad.bmp"} << QStringList{"2bad.bmp"}
            << "2bad.bmp" << 2;
        QTest::newRow("nothing fails, the first is slow")
            << QStringList{"1.bmp", "2.bmp", "3.bmp"} << QStringList{"1.bmp"} << QString() << 3;
    }
    void firstFailureInListOrder() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, held);
        QFETCH(QString, failing);
        QFETCH(int, buttons);
        GatedWindow w;
        w.addFiles(files);
        for (const QString &name : held)
            w.gates.hold(name);
        w.showOnFolder();

        if (!held.isEmpty()) {
            for (const QString &name : files)
                if (!held.contains(name))
                    QTRY_COMPARE(w.gates.finished(name), 1);
            QTRY_COMPARE(w.placed(), int(files.indexOf(held.first())));
            QVERIFY(w.probe().isBuilding());
            QVERIFY(w.dialogs.seen().isEmpty());
            for (const QString &name : held)
                w.gates.letGo(name);
        }
        QVERIFY(waitForBoard(*w.fm));

        const qsizetype boxes = failing.isEmpty() ? 0 : 1;
        QCOMPARE(w.dialogs.seen().size(), boxes);
        if (boxes)
            QCOMPARE(w.dialogs.seen().first().text, w.openError(failing));
        QCOMPARE(w.buttons().size(), buttons);
        QCOMPARE(w.placed(), buttons);
        for (int n = 0; n < buttons; ++n) {
            const bool fails = files[n] == failing;
            QCOMPARE(w.button(n)->hasGlyph(), !fails);
            QCOMPARE(w.button(n)->toolTip(), fails ? QString() : files[n] + QStringLiteral(" (1)"));
        }
    }

    // A resize while a file is read ends that build; its file, failing once let go, shows
    // no box of its own: the one box is the new build's.
    void endedBuildShowsNoBox() {
        GatedWindow w;
        w.addFiles({"1.bmp", "2bad.bmp", "3.bmp"});
        w.gates.hold(QStringLiteral("2bad.bmp"));
        w.showOnFolder();
        QTRY_COMPARE(w.gates.started(QStringLiteral("2bad.bmp")), 1);

        w.fm->resize(300, 440);
        QTRY_COMPARE(w.gates.started(QStringLiteral("2bad.bmp")), 2);
        w.gates.letGo(QStringLiteral("2bad.bmp"));
        QTRY_COMPARE(w.gates.finished(QStringLiteral("2bad.bmp")), 2);
        QVERIFY(waitForBoard(*w.fm));
        QCoreApplication::processEvents();

        QCOMPARE(w.dialogs.seen().size(), 1);
        QCOMPARE(w.dialogs.seen().first().text, w.openError(QStringLiteral("2bad.bmp")));
        QCOMPARE(w.probe().ColCount(), (300 - 10 - 5 - 15) / 31);
        QCOMPARE(w.buttons().size(), 2);
    }

    // The button under a pointer that rests on the board is hot, as a button widget under it
    // would be: one placed once its file is read late, and the one there on each board built
    // anew under it (a refresh, a resize, a build that follows the folder).
    void buttonUnderARestingPointerIsHot_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read late") << "late";
        QTest::newRow("refreshed") << "refresh";
        QTest::newRow("resized") << "resize";
        QTest::newRow("built quietly, as when following") << "quiet";
    }
    void buttonUnderARestingPointerIsHot() {
        QFETCH(QString, how);
        GatedWindow w;
        w.addFiles({"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"});
        const QString late = QStringLiteral("4.bmp");
        if (how == u"late")
            w.gates.hold(late);
        w.showOnFolder();
        if (w.fm->devicePixelRatio() != 1.0)
            QSKIP("The offscreen platform tells no widget of the pointer on a scaled screen");
        if (how == u"late") {
            QTRY_COMPARE(w.placed(), 3);
            QTRY_VERIFY(w.board()->isVisible());
        } else {
            QVERIFY(waitForBoard(*w.fm));
        }
        // The fourth cell, whose button may not be there yet.
        const QPoint rest = w.board()->mapTo(w.fm.get(), w.board()->cellRect(3).center());
        QTest::mouseMove(w.fm.get(), rest);
        QTRY_VERIFY(w.board()->underMouse());
        QCOMPARE(w.board()->hotButton(), w.button(3));

        const ButtonBoard *before = w.board();
        if (how == u"late")
            w.gates.letGo(late);
        else if (how == u"refresh")
            w.probe().btnUpdateClick();
        else if (how == u"resize")
            w.fm->resize(w.fm->width() + 40, w.fm->height());
        else
            w.probe().BuildBoard(BoardBuild::Errors::Quiet);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.board() != before, how != u"late");
        QVERIFY(w.button(3));
        QTRY_COMPARE(w.board()->hotButton(), w.button(3));
    }

    // While a file hangs, the buttons before it are on the board and copy their paths, the
    // board shows that it is being read (no text of the window changes), and the window
    // closes at once.
    void windowAnswersWhileAFileHangs() {
        GatedWindow w;
        w.addFiles({"1.bmp", "2.bmp", "3.bmp"});
        w.gates.hold(QStringLiteral("2.bmp"));
        const QStringList texts{w.fm->windowTitle(), w.probe().Label1()->text()};
        w.showOnFolder();

        QTRY_COMPARE(w.buttons().size(), 1);
        // In view, filled in as far as the files have come.
        QTRY_VERIFY(w.board()->isVisible());
        QTest::mouseClick(w.board(), Qt::LeftButton, {}, w.at(0));
        QCOMPARE(QGuiApplication::clipboard()->text(), w.file(QStringLiteral("1.bmp")));

        auto *bar = w.probe().sbxGlyphs()->findChild<QProgressBar *>();
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 1);
        QCOMPARE(bar->maximum(), 3);
        QVERIFY(bar->y() <= w.probe().sbxGlyphs()->viewport()->y());
        QCOMPARE(w.probe().sbxGlyphs()->viewport()->cursor().shape(), Qt::BusyCursor);
        QCOMPARE((QStringList{w.fm->windowTitle(), w.probe().Label1()->text()}), texts);

        w.fm->close();
        w.fm.reset();
        QCOMPARE(w.gates.finished(QStringLiteral("2.bmp")), 0);
    }

    // A toggle clicked while the board is read is the whole board's: the buttons placed
    // after the click take it as the ones before it, and so does the board on show while
    // the next one is read.
    void togglesDuringABuild_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("held"); // the file the build waits for at the clicks
        QTest::addColumn<bool>("rebuild"); // a refresh of a complete board, not the first
        QTest::newRow("disable") << QStringList{"disable"} << "2.bmp" << false;
        QTest::newRow("group") << QStringList{"group"} << "2.bmp" << false;
        QTest::newRow("group before the first file is in")
            << QStringList{"group"} << "1.bmp" << false;
        QTest::newRow("group on and off") << QStringList{"group", "group"} << "1.bmp" << false;
        QTest::newRow("disable and group at a refresh")
            << QStringList{"disable", "group"} << "2.bmp" << true;
        QTest::newRow("disable twice at a refresh")
            << QStringList{"disable", "disable"} << "3.bmp" << true;
    }
    void togglesDuringABuild() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, held);
        QFETCH(bool, rebuild);
        GatedWindow w;
        w.addFiles({"1.bmp", "2.bmp", "3.bmp"});
        if (rebuild) {
            w.showOnFolder();
            QVERIFY(waitForBoard(*w.fm));
        }
        w.gates.hold(held);
        const int readsBefore = w.gates.started(held);
        if (rebuild)
            QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        else
            w.showOnFolder();
        QTRY_COMPARE(w.gates.started(held), readsBefore + 1);
        QVERIFY(w.probe().isBuilding());
        for (const QString &click : std::as_const(clicks))
            QTest::mouseClick(click == u"group" ? w.probe().btnGroup() : w.probe().btnDisable(),
                              Qt::LeftButton);
        const bool disabled = clicks.count(QStringLiteral("disable")) % 2 == 1;
        const bool grouped = clicks.count(QStringLiteral("group")) % 2 == 1;
        const auto inMode = [&](const ButtonBoard *board) {
            for (const GraphicSpeedButton *b : board->placed())
                if (b->isEnabled() == disabled || b->groupIndex() != (grouped ? 1 : 0) ||
                    b->isLatched() != (grouped && board->indexOf(b) == 0))
                    return false;
            return true;
        };
        // The board on show now: the one before, the new one as far as it is in, or none
        // yet at the first.
        const auto *shown = w.probe().sbxGlyphs()->contents()->findChild<ButtonBoard *>(
            QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(shown || !rebuild);
        QVERIFY(!shown || inMode(shown));

        w.gates.letGo(held);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.buttons().size(), 3);
        QVERIFY(inMode(w.board()));
        QCOMPARE(w.probe().SelectedTag(), grouped ? 0 : -1);
    }

    // Once read, the busy signs go.
    void busySignsGoWhenTheBoardIsComplete() {
        GatedWindow w;
        w.addFiles({"1.bmp", "2.bmp"});
        w.gates.hold(QStringLiteral("2.bmp"));
        w.showOnFolder();
        auto *bar = w.probe().sbxGlyphs()->findChild<QProgressBar *>();
        QTRY_VERIFY(bar->isVisible());
        w.gates.letGo(QStringLiteral("2.bmp"));
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(!bar->isVisible());
        QCOMPARE(w.probe().sbxGlyphs()->viewport()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(w.buttons().size(), 2);
    }
};

MOSAIKON_TEST_MAIN(TestBoardBuild)
#include "tst_boardbuild.moc"
