// The main window's board from the keyboard: F6 reaches it, the keys move its mark, Space and
// Enter copy the marked glyph's path as a click does, the menu keys open the glyph's menu,
// typed letters find a glyph by name, and the focus stays on the board when it is built
// anew. (Tab from the board: tst_windowkeys.)
#include "app/FolderFollow.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// From the quit button, which has the focus at start, to the board by its key.
bool toBoard(BoardWindow &w) {
    if (!QTest::qWaitForWindowActive(w.fm.get()) ||
        QApplication::focusWidget() != w.probe().btnQuit())
        return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    return QApplication::focusWidget() == w.board();
}

// The cells of the latched buttons.
QList<int> latched(const BoardWindow &w) {
    QList<int> cells;
    const QList<GraphicSpeedButton *> buttons = w.buttons();
    for (int n = 0; n < buttons.size(); ++n)
        if (buttons[n]->isLatched())
            cells << n;
    return cells;
}

void keys(const QList<int> &sequence) {
    for (const int key : sequence)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

} // namespace

class TestBoardKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Right, Down and a key that clicks: glyph 17 of a board of 16 columns.
    void keysCopyTheMarkedPath_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("copied");
        QTest::newRow("Return") << "" << int(Qt::Key_Return) << true;
        QTest::newRow("Space") << "" << int(Qt::Key_Space) << true;
        QTest::newRow("group mode latches it") << "group" << int(Qt::Key_Return) << true;
        QTest::newRow("disabled board copies nothing")
            << "disabled" << int(Qt::Key_Return) << false;
    }
    void keysCopyTheMarkedPath() {
        QFETCH(QString, mode);
        QFETCH(int, key);
        QFETCH(bool, copied);
        BoardWindow w;
        w.addGlyphs(40);
        w.show();
        if (mode == u"group")
            QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        else if (mode == u"disabled")
            QTest::mouseClick(w.probe().btnDisable(), Qt::LeftButton);
        QVERIFY(toBoard(w));
        keys({Qt::Key_Right, Qt::Key_Down, key});
        QCOMPARE(w.board()->focusCell(), 17);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 copied ? w.folder() + QStringLiteral("g017.bmp") : QString());
        if (mode == u"group") {
            QVERIFY(w.button(17)->isLatched());
            QVERIFY(!w.button(0)->isLatched());
            QCOMPARE(w.probe().SelectedTag(), w.button(17)->tag());
        }
    }

    // The marked glyph's menu, as a right click on it opens it, there.
    void menuKeysOpenTheGlyphsMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeysOpenTheGlyphsMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        BoardWindow w;
        w.addGlyphs(3);
        w.show();
        QVERIFY(toBoard(w));
        keys({Qt::Key_End});
        PopupMenu menu(QStringLiteral("Copy file name"));
        QVERIFY(menu.openByKey(w.board(), key, Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(menu.items().value(0), QStringLiteral("Copy path"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("g002.bmp"));
        const QRect glyph(w.board()->mapToGlobal(w.button(2)->geometry().topLeft()),
                          w.button(2)->geometry().size());
        QVERIFY(glyph.contains(menu.openedAt()));
        // The focus is back on the board, on the same glyph.
        QCOMPARE(QApplication::focusWidget(), w.board());
        QCOMPARE(w.board()->focusCell(), 2);
    }

    // Letters typed find a glyph by its file's name: the mark goes there, into view, and
    // nothing is copied or latched. (What is found for what is typed: tst_boardfind.)
    void typingFindsAGlyphByName() {
        BoardWindow w;
        w.addGlyphs(400);
        w.show();
        QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        QVERIFY(toBoard(w));
        const QList<int> latchedBefore = latched(w);
        QCOMPARE(latchedBefore, QList<int>{0});
        // A clock that stands still: however late the keys come, they make one search.
        w.board()->setFindClock([] { return qint64(0); });
        QTest::keyClicks(w.board(), QStringLiteral("G39"));
        QCOMPARE(w.board()->focusCell(), 390);
        QTest::keyClicks(w.board(), QStringLiteral("9"));
        QCOMPARE(w.board()->focusCell(), 399);
        const QRect shown = w.probe().sbxGlyphs()->viewport()->rect();
        QVERIFY(shown.contains(w.board()->mapTo(w.probe().sbxGlyphs()->viewport(),
                                                w.button(399)->geometry().center())));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(latched(w), latchedBefore);
    }

    // A keyboard user stays on the board, and its mark on the same place in the list, when
    // it is built anew: refreshed by its key, resized to other columns (also while another
    // window is active, as the window manager's is during a live resize), following a change
    // and on another folder (the mark on its last glyph there).
    void focusStaysOnTheBoardBuiltAnew_data() {
        QTest::addColumn<QString>("rebuild");
        QTest::addColumn<int>("mark");
        QTest::newRow("refreshed") << "refresh" << 399;
        QTest::newRow("resized to 9 columns") << "resize" << 399;
        QTest::newRow("resized while another window is active") << "inactive resize" << 399;
        QTest::newRow("following a new file") << "follow" << 399;
        QTest::newRow("another folder") << "folder" << 2;
    }
    void focusStaysOnTheBoardBuiltAnew() {
        QFETCH(QString, rebuild);
        QFETCH(int, mark);
        BoardWindow w(rebuild == u"follow" ? QStringList{"[Board]", "Follow=1"} : QStringList{});
        w.addGlyphs(400);
        const QString other = w.file(QStringLiteral("other/"));
        QVERIFY(QDir().mkpath(other));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            QVERIFY(BmpWriter::write(other + QLatin1String(name),
                                     BmpWriter::filled(16, 16, Qt::red), 24));
        QSignalSpy following(w.fm->findChild<FolderFollow *>(), &FolderFollow::followingFolder);
        w.show();
        QVERIFY(toBoard(w));
        keys({Qt::Key_End});
        QPointer<ButtonBoard> old(w.board());
        const int boardWidth = 300;
        const QSize resized(boardWidth + w.fm->width() - w.probe().sbxGlyphs()->width(),
                            w.fm->height());
        if (rebuild == u"refresh") {
            QTest::keyClick(w.board(), Qt::Key_F5);
        } else if (rebuild == u"resize") {
            w.fm->resize(resized);
        } else if (rebuild == u"inactive resize") {
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            w.fm->resize(resized);
            QVERIFY(waitForBoard(*w.fm));
            QTRY_VERIFY(old.isNull());
            elsewhere.hide();
            w.fm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.fm.get()));
        } else if (rebuild == u"follow") {
            QTRY_VERIFY(!following.isEmpty());
            QVERIFY(BmpWriter::write(w.file(QStringLiteral("g400.bmp")),
                                     BmpWriter::filled(16, 16, Qt::cyan), 24));
            QTRY_COMPARE(w.buttons().size(), 401);
        } else {
            w.probe().takeChosenFolder(other, [&w](bool found) {
                if (found)
                    w.probe().BuildBoard();
            });
        }
        QVERIFY(waitForBoard(*w.fm));
        QTRY_VERIFY(old.isNull());
        QCOMPARE(QApplication::focusWidget(), w.board());
        QCOMPARE(w.board()->focusCell(), mark);
        // In view: the board scrolled to it.
        const QRect shown = w.probe().sbxGlyphs()->viewport()->rect();
        QVERIFY(shown.contains(w.board()->mapTo(w.probe().sbxGlyphs()->viewport(),
                                                w.button(mark)->geometry().center())));
        keys({Qt::Key_Return});
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 rebuild == u"folder" ? other + QStringLiteral("c.bmp")
                                      : w.folder() + QStringLiteral("g399.bmp"));
    }
};

MOSAIKON_TEST_MAIN(TestBoardKeys)
#include "tst_boardkeys.moc"
