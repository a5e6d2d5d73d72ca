// The board from the keyboard: the focus mark's moves, the keys that click and ask for the
// menu, the mark drawn only while the board has the focus, and what assistive technology is
// told of it.
#include "controls/ButtonBoard.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

using Look = GraphicSpeedButton::Look;

// A glyph of black and white stripes on a magenta key.
QImage stripes() {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; x += 2)
            img.setPixel(x, y, (x / 2) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

// A window whose scroll area shows three rows of a board of count cells in columns, the
// first placed of them holding a button.
struct FocusFixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // A control that has the focus before the board.
    QWidget *before = new QWidget(window.get());
    QScrollArea *area = new QScrollArea(window.get());
    ButtonBoard *board;

    FocusFixture(int columns, int count, int placed, Look look = Look::Themed)
        : board(new ButtonBoard(columns, count)) {
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(170, 180, 190));
        pal.setColor(QPalette::Button, QColor(190, 200, 210));
        pal.setColor(QPalette::Highlight, QColor(200, 40, 40));
        window->setPalette(pal);
        before->setFocusPolicy(Qt::TabFocus);
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidget(board);
        area->setGeometry(0, 0, ButtonBoard::Margin + columns * ButtonBoard::Pitch + 20,
                          3 * ButtonBoard::Pitch);
        window->resize(area->size());
        for (int n = 0; n < placed; ++n) {
            GraphicSpeedButton *b = board->place(n);
            b->setLook(look);
            b->setGlyph(TBitmap{stripes(), 24});
            b->setToolTip(QStringLiteral("g%1.bmp (1)").arg(n));
        }
    }

    // Shown, with the focus given to the board from the control before it, as its window's
    // key gives it.
    bool focused() {
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        before->setFocus();
        board->setFocus(Qt::ShortcutFocusReason);
        return board->hasFocus();
    }

    // Whether all of cell n shows in the scroll area's view.
    bool inView(qsizetype n) const {
        const QRect r = board->cellRect(n).translated(board->pos());
        return area->viewport()->rect().contains(r);
    }
};

QImage grabbed(QWidget *w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Look)

class TestBoardFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // Four columns; a page is the three rows the view shows.
    void keysMoveTheMark_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("placed"); // the buttons read so far
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 10 << 10 << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("right, on to the next row") << 10 << 10 << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("right at the last") << 10 << 10 << 9 << int(Qt::Key_Right) << 9;
        QTest::newRow("left, back to the row above") << 10 << 10 << 4 << int(Qt::Key_Left) << 3;
        QTest::newRow("left at the first") << 10 << 10 << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("down") << 10 << 10 << 1 << int(Qt::Key_Down) << 5;
        QTest::newRow("down onto a shorter last row") << 10 << 10 << 7 << int(Qt::Key_Down) << 9;
        QTest::newRow("down on the last row") << 10 << 10 << 8 << int(Qt::Key_Down) << 8;
        QTest::newRow("up") << 10 << 10 << 6 << int(Qt::Key_Up) << 2;
        QTest::newRow("up on the first row") << 10 << 10 << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("page down") << 30 << 30 << 1 << int(Qt::Key_PageDown) << 13;
        QTest::newRow("page down to the last row") << 30 << 30 << 18 << int(Qt::Key_PageDown) << 29;
        QTest::newRow("page up") << 30 << 30 << 22 << int(Qt::Key_PageUp) << 10;
        QTest::newRow("page up to the first row") << 30 << 30 << 9 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("home") << 30 << 30 << 13 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 30 << 30 << 1 << int(Qt::Key_End) << 29;
        QTest::newRow("end while being read") << 30 << 7 << 1 << int(Qt::Key_End) << 6;
        QTest::newRow("down onto the last read") << 30 << 7 << 3 << int(Qt::Key_Down) << 6;
        QTest::newRow("down on the last row read") << 30 << 7 << 5 << int(Qt::Key_Down) << 5;
        QTest::newRow("page down while being read") << 30 << 7 << 1 << int(Qt::Key_PageDown) << 5;
        QTest::newRow("from a cell not read yet") << 30 << 7 << 20 << int(Qt::Key_Left) << 5;
        QTest::newRow("nothing read yet") << 30 << 0 << 0 << int(Qt::Key_Down) << 0;
    }
    void keysMoveTheMark() {
        QFETCH(int, count);
        QFETCH(int, placed);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        FocusFixture f(4, count, placed);
        QVERIFY(f.focused());
        f.board->setFocusCell(from);
        const int scrolled = f.area->verticalScrollBar()->value();
        QTest::keyClick(f.board, Qt::Key(key));
        QCOMPARE(f.board->focusCell(), to);
        if (to < placed)
            QVERIFY(f.inView(to));
        else // the keys of the board do not scroll it as the scroll area's own would
            QCOMPARE(f.area->verticalScrollBar()->value(), scrolled);
    }

    // What a click does: the group and disabled rules included; a key held down clicks once.
    void spaceAndEnterClickTheMarkedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("repeated");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true << false << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << true << false << 1;
        QTest::newRow("Space latches a group member")
            << int(Qt::Key_Space) << 1 << true << false << 1;
        QTest::newRow("disabled") << int(Qt::Key_Return) << 1 << false << false << 0;
        QTest::newRow("held down") << int(Qt::Key_Space) << 0 << true << true << 0;
    }
    void spaceAndEnterClickTheMarkedButton() {
        QFETCH(int, key);
        QFETCH(int, group);
        QFETCH(bool, enabled);
        QFETCH(bool, repeated);
        QFETCH(int, clicks);
        FocusFixture f(4, 8, 8);
        GraphicSpeedButton *b = f.board->button(5);
        b->setGroupIndex(group);
        b->setEnabled(enabled);
        QVERIFY(f.focused());
        f.board->setFocusCell(5);
        QSignalSpy clicked(f.board, &ButtonBoard::clicked);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(f.board, &press);
        QCOMPARE(clicked.size(), clicks);
        if (clicks > 0)
            QCOMPARE(clicked[0][0].value<GraphicSpeedButton *>(), b);
        QCOMPARE(b->isLatched(), clicks > 0 && group != 0);
    }

    // The Menu key and Shift+F10 ask for the marked button's menu, as a right click in its
    // middle does; the window system's own request from the keyboard, made for the middle of
    // the board, goes no further.
    void menuKeysAskForTheMarkedButtonsMenu_data() {
        QTest::addColumn<int>("key"); // 0: the window system's request
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("asked");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
        QTest::newRow("the window system's request") << 0 << 0 << false;
    }
    void menuKeysAskForTheMarkedButtonsMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, asked);
        FocusFixture f(4, 8, 8);
        QVERIFY(f.focused());
        f.board->setFocusCell(6);
        // What the board lets through to its parent, where the menus are made.
        struct Requests : QObject {
            QList<QPoint> at;
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::ContextMenu)
                    at << static_cast<QContextMenuEvent *>(e)->pos();
                return false;
            }
        } requests;
        f.area->viewport()->installEventFilter(&requests);
        if (key == 0) {
            const QPoint middle = f.board->rect().center();
            QContextMenuEvent own(QContextMenuEvent::Keyboard, middle,
                                  f.board->mapToGlobal(middle));
            QApplication::sendEvent(f.board, &own);
        } else {
            QTest::keyClick(f.board, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(requests.at.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(f.board->buttonAt(requests.at[0] - f.board->pos()), f.board->button(6));
    }

    // The mark is drawn around the marked button while the board has the focus, and nowhere
    // else: no button's pixels change, and without the focus the board is as it was.
    void markDrawnOnlyWithFocus_data() {
        QTest::addColumn<Look>("look");
        QTest::newRow("themed") << Look::Themed;
        QTest::newRow("classic") << Look::Classic;
    }
    void markDrawnOnlyWithFocus() {
        QFETCH(Look, look);
        FocusFixture f(4, 8, 8, look);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QImage before = grabbed(f.board);
        f.board->setFocusCell(5);
        QCOMPARE(grabbed(f.board), before);

        QVERIFY(f.focused());
        const QImage marked = grabbed(f.board);
        const QRect ring = f.board->cellRect(5).adjusted(-2, -2, 2, 2);
        int changed = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != before.pixel(x, y)) {
                    QVERIFY2(ring.contains(x, y) && !f.board->cellRect(5).contains(x, y),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++changed;
                }
        QVERIFY(changed > 0);

        // A move repaints the mark where it goes and where it was.
        QTest::keyClick(f.board, Qt::Key_Right);
        const QImage moved = grabbed(f.board);
        QCOMPARE(moved.copy(ring), before.copy(ring));
        QVERIFY(moved != before);

        f.board->clearFocus();
        QCOMPARE(grabbed(f.board), before);
    }

    // The marked button is the focused child for assistive technology.
    void assistiveTechnologySeesTheMarkedButton() {
        FocusFixture f(4, 8, 8);
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(f.board);
        QVERIFY(!board->focusChild());
        QVERIFY(f.focused());
        QCOMPARE(board->focusChild(), board->child(0));
        QTest::keyClick(f.board, Qt::Key_Down);
        QCOMPARE(board->focusChild(), board->child(4));
        QVERIFY(board->child(4)->state().focusable);
        QVERIFY(board->child(4)->state().focused);
        QVERIFY(!board->child(0)->state().focused);
        f.board->clearFocus();
        QVERIFY(!board->focusChild());
        QVERIFY(!board->child(4)->state().focused);
    }
};

QTEST_MAIN(TestBoardFocus)
#include "tst_boardfocus.moc"
