// The main window's board from the keyboard: Tab reaches it after the folder field, the keys
// move its mark, Space and Enter copy the marked glyph's path as a click does, the menu keys
// open the glyph's menu, and the focus stays on the board when it is built anew.
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

namespace {

// Tabs from the quit button, which has the focus at start, to the board.
bool tabToBoard(BoardWindow &w) {
    if (!QTest::qWaitForWindowActive(w.fm.get()) ||
        QApplication::focusWidget() != w.probe().btnQuit())
        return false;
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == w.board();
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

    void tabStopAfterTheFolderField() {
        BoardWindow w;
        w.addGlyphs(3);
        w.show();
        QVERIFY(tabToBoard(w));
        // On around to the quit button, and back.
        QTest::keyClick(w.board(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.probe().btnQuit());
        QTest::keyClick(w.probe().btnQuit(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.board());
        QTest::keyClick(w.board(), Qt::Key_Backtab);
        QVERIFY(w.fm->folderField()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == w.fm->folderField());
    }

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
        QVERIFY(tabToBoard(w));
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
        QVERIFY(tabToBoard(w));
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

    // A keyboard user stays on the board, on the same glyph, when it is built anew: after a
    // refresh, and after a resize that changes its columns.
    void focusStaysOnTheBoardBuiltAnew_data() {
        QTest::addColumn<int>("boardWidth"); // 0: refreshed
        QTest::newRow("refreshed") << 0;
        QTest::newRow("resized to 9 columns") << 300;
    }
    void focusStaysOnTheBoardBuiltAnew() {
        QFETCH(int, boardWidth);
        BoardWindow w;
        w.addGlyphs(400);
        w.show();
        QVERIFY(tabToBoard(w));
        keys({Qt::Key_End});
        QPointer<ButtonBoard> old(w.board());
        if (boardWidth == 0)
            w.fm->btnUpdateClick();
        else
            w.fm->resize(boardWidth + w.fm->width() - w.fm->scrollBox()->width(), w.fm->height());
        QVERIFY(waitForBoard(*w.fm));
        QTRY_VERIFY(old.isNull());
        QCOMPARE(QApplication::focusWidget(), w.board());
        QCOMPARE(w.board()->focusCell(), 399);
        // In view: the board scrolled to it.
        const QRect shown = w.fm->scrollBox()->viewport()->rect();
        QVERIFY(shown.contains(
            w.board()->mapTo(w.fm->scrollBox()->viewport(), w.button(399)->geometry().center())));
        keys({Qt::Key_Return});
        QCOMPARE(QGuiApplication::clipboard()->text(), w.folder() + QStringLiteral("g399.bmp"));
    }
};

MOSAIKON_TEST_MAIN(TestBoardKeys)
#include "tst_boardkeys.moc"
