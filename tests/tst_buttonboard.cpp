// The board of graphic speed buttons: drawn as the speed button widget draws, and the
// mouse, the hint and assistive technology given to the button the grid puts under the
// pointer.
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

namespace {

using Look = GraphicSpeedButton::Look;

enum class State { Up, Held, Latched, Disabled, Hot };

QPalette fixedPalette() {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(190, 200, 210));
    pal.setColor(QPalette::Window, QColor(170, 180, 190));
    pal.setColor(QPalette::Light, QColor(240, 250, 160));
    pal.setColor(QPalette::Midlight, QColor(220, 230, 160));
    pal.setColor(QPalette::Dark, QColor(100, 60, 60));
    pal.setColor(QPalette::Mid, QColor(120, 80, 80));
    pal.setColor(QPalette::Shadow, QColor(20, 20, 20));
    return pal;
}

// A strip of count 16 x 16 images on a magenta key, each with black, white, grey and a
// colour of its own, so that every look (and the embossed and remapped disabled ones)
// differs from the others.
QImage glyphStrip(int count) {
    QImage img(16 * count, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    const QRgb own[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(0, 200, 200)};
    for (int i = 0; i < count; ++i)
        for (int y = 2; y < 13; ++y) {
            img.setPixel(i * 16 + 3, y, qRgb(0, 0, 0));
            img.setPixel(i * 16 + 6, y, qRgb(255, 255, 255));
            img.setPixel(i * 16 + 9, y, qRgb(128, 128, 128));
            if (y > i)
                img.setPixel(i * 16 + 12, y - i, own[i]);
        }
    return img;
}

// A window of its own holding a board of count buttons in columns, or one scrolled in a
// view of the window's size, on contents as a scroll box holds it.
struct BoardFixture {
    enum class On { Window, ScrollArea };

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QScrollArea *area = nullptr;
    ButtonBoard *board;
    Look look;

    // Buttons are placed in the first cells up to placed, all of them unless told.
    BoardFixture(int columns, int count, Look look = Look::Themed, On on = On::Window,
                 int placed = -1)
        : look(look) {
        window->setPalette(fixedPalette());
        window->resize(200, 100);
        QWidget *parent = window.get();
        if (on == On::ScrollArea) {
            area = new QScrollArea(window.get());
            area->setGeometry(window->rect());
            area->setWidget(new QWidget);
            parent = area->widget();
        }
        board = new ButtonBoard(columns, count, parent);
        if (area)
            parent->resize(board->size());
        for (int n = 0; n < (placed < 0 ? count : placed); ++n)
            place(n);
    }

    GraphicSpeedButton *place(int n) const {
        GraphicSpeedButton *b = board->place(n);
        b->setLook(look);
        b->setAllowAllUp(true);
        b->setGlyph(TBitmap{glyphStrip(n % 4 + 1), 24});
        b->setNumGlyphs(n % 4 + 1);
        b->setToolTip(QStringLiteral("g%1.bmp (%2)").arg(n).arg(n % 4 + 1));
        return b;
    }

    QPoint centreOf(int n) const { return board->cellRect(n).center(); }
    int at(QPoint pos) const { return int(board->indexOf(board->buttonAt(pos))); }
};

} // namespace

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(State)

class TestButtonBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void shouldHaveDefaultValues() {
        ButtonBoard board(3, 7);
        QCOMPARE(board.columns(), 3);
        QCOMPARE(board.cellCount(), 7);
        QCOMPARE(board.placedCount(), 0);
        QVERIFY(!board.button(0));
        QVERIFY(!board.hotButton());
        // Its size holds the cells: three across, three rows down.
        QCOMPARE(board.size(), QSize(5 + 2 * 31 + 26, 5 + 2 * 31 + 26));
        QCOMPARE(board.cellRect(4), QRect(36, 36, 26, 26));
        // No Tab stop (its window gives it the focus by a key), none marked yet.
        QCOMPARE(board.focusPolicy(), Qt::NoFocus);
        QCOMPARE(board.focusCell(), -1);
        // No columns, no cells.
        ButtonBoard narrow(0, 7);
        QCOMPARE(narrow.cellCount(), 0);
        QVERIFY(!narrow.place(0));
        QCOMPARE(narrow.size(), QSize(0, 0));
    }

    // The board draws each look exactly as speed button widgets in the same places draw it,
    // on the same background.
    void paintsAsSpeedButtonWidgets_data() {
        QTest::addColumn<Look>("look");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("images");
        for (Look look : {Look::Themed, Look::Classic}) {
            const char *name = look == Look::Themed ? "themed" : "classic";
            const auto row = [&](const char *what, State state, int images) {
                QTest::addRow("%s, %s", name, what) << look << state << images;
            };
            row("up", State::Up, 1);
            row("held, three images", State::Held, 3);
            row("held, one image", State::Held, 1);
            row("latched, four images", State::Latched, 4);
            row("disabled, embossed", State::Disabled, 1);
            row("disabled, second image", State::Disabled, 2);
            row("under the pointer", State::Hot, 2);
        }
    }
    void paintsAsSpeedButtonWidgets() {
        QFETCH(Look, look);
        QFETCH(State, state);
        QFETCH(int, images);
        // The board on the left of the window, the widgets in the same places on the right.
        BoardFixture f(3, 3, look);
        constexpr int Right = 100;
        auto *widgets = new QWidget(f.window.get());
        widgets->setGeometry(Right, 0, Right, f.window->height());
        QList<TSpeedButton *> buttons;
        for (int n = 0; n < 3; ++n) {
            auto *b = new TSpeedButton(widgets);
            b->setGeometry(f.board->cellRect(n));
            b->setLook(look);
            b->setGroupIndex(1);
            b->setAllowAllUp(true);
            b->setGlyph(glyphStrip(n == 1 ? images : n % 4 + 1));
            b->setNumGlyphs(n == 1 ? images : n % 4 + 1);
            buttons << b;
        }
        GraphicSpeedButton *g = f.board->button(1);
        g->setGlyph(TBitmap{glyphStrip(images), 24});
        g->setNumGlyphs(images);
        TSpeedButton *w = buttons[1];
        switch (state) {
        case State::Up:
        case State::Hot:
            break;
        case State::Held:
            g->setDown(true);
            w->setDown(true);
            break;
        case State::Latched:
            g->setGroupIndex(1);
            g->setLatched(true);
            w->setLatched(true);
            break;
        case State::Disabled:
            g->setEnabled(false);
            w->setEnabled(false);
            break;
        }
        const QRect left(0, 0, Right, f.window->height());
        const QRect right = left.translated(Right, 0);
        const auto picture = [&](const QRect &r) {
            return f.window->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // The pointer off the window, unless a button is to be hot.
        QCursor::setPos(f.window->screen()->geometry().bottomRight());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(!f.board->hotButton());
        if (state == State::Hot) {
            if (f.window->devicePixelRatio() != 1.0)
                QSKIP("The offscreen platform tells no widget of the pointer on a scaled screen");
            QTest::mouseMove(f.window.get(), f.centreOf(1));
            QTRY_COMPARE(f.board->hotButton(), g);
        }
        const QImage drawn = picture(left);
        if (state == State::Hot) {
            QTest::mouseMove(f.window.get(), f.centreOf(1) + QPoint(Right, 0));
            QTRY_VERIFY(w->underMouse());
        }
        QCOMPARE(drawn, picture(right));
        // The look is the state's own, not that of an up button.
        if (state != State::Up && (state != State::Hot || look == Look::Themed)) {
            const qreal ratio = drawn.devicePixelRatio();
            const QRect logical = f.board->cellRect(1);
            const QRect cell(logical.topLeft() * ratio, logical.size() * ratio);
            g->setEnabled(true);
            g->setDown(false);
            g->setLatched(false);
            QTRY_VERIFY(picture(left).copy(cell) != drawn.copy(cell));
        }
    }

    // The button under a point is found from the grid: 26 pixels square, 31 apart, 5 in.
    void buttonAtPoint_data() {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("button"); // -1: none
        QTest::newRow("first, top left pixel") << QPoint(5, 5) << 0;
        QTest::newRow("first, bottom right pixel") << QPoint(30, 30) << 0;
        QTest::newRow("in the margin") << QPoint(4, 10) << -1;
        QTest::newRow("above the first row") << QPoint(10, 4) << -1;
        QTest::newRow("gap to the right") << QPoint(31, 10) << -1;
        QTest::newRow("gap's last pixel") << QPoint(35, 10) << -1;
        QTest::newRow("second, first pixel") << QPoint(36, 10) << 1;
        QTest::newRow("gap below") << QPoint(10, 33) << -1;
        QTest::newRow("third row, first column") << QPoint(8, 70) << 6;
        QTest::newRow("third row, past the last button") << QPoint(40, 70) << -1;
        QTest::newRow("right of the last column") << QPoint(98, 10) << -1;
        QTest::newRow("below the last row") << QPoint(8, 98) << -1;
        QTest::newRow("outside, up and left") << QPoint(-20, -20) << -1;
    }
    void buttonAtPoint() {
        QFETCH(QPoint, pos);
        QFETCH(int, button);
        BoardFixture f(3, 7);
        QCOMPARE(f.at(pos), button);
    }

    // Steps: "press N" / "release N" with the left button at button N's centre, "press N+x"
    // at x pixels right of it, "move N+x", "right N" a click of the right button, "gap" the
    // point between buttons 0 and 1.
    void mouseGoesToTheButtonUnderIt_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<bool>("disabled"); // button 1 disabled
        QTest::newRow("press and release")
            << QStringList{"press 1", "release 1"} << QList<int>{1} << QList<int>{} << false;
        // Button 1 spans 36 to 61, button 2 starts at 67: moves within the drag distance.
        QTest::newRow("released over another")
            << QStringList{"press 1+12", "move 1+19", "release 1+19"} << QList<int>{}
            << QList<int>{} << false;
        QTest::newRow("out and back in")
            << QStringList{"press 1+8", "move 1+15", "move 1+8", "release 1+8"} << QList<int>{1}
            << QList<int>{} << false;
        QTest::newRow("pressed between buttons")
            << QStringList{"press gap", "release 1"} << QList<int>{} << QList<int>{} << false;
        QTest::newRow("right button")
            << QStringList{"right 1"} << QList<int>{} << QList<int>{} << false;
        QTest::newRow("disabled") << QStringList{"press 1", "release 1"} << QList<int>{}
                                  << QList<int>{} << true;
        QTest::newRow("moved far: a drag, no click")
            << QStringList{"press 2", "move 2+40", "release 2+40"} << QList<int>{} << QList<int>{2}
            << false;
    }
    void mouseGoesToTheButtonUnderIt() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, drags);
        QFETCH(bool, disabled);
        BoardFixture f(4, 4);
        f.board->button(1)->setEnabled(!disabled);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QSignalSpy clicked(f.board, &ButtonBoard::clicked);
        QSignalSpy dragged(f.board, &ButtonBoard::dragged);
        int held = -1;
        for (const QString &step : steps) {
            const QString where = step.section(u' ', 1);
            const int n = where.section(u'+', 0, 0).toInt();
            const QPoint pos = where == u"gap"
                                   ? QPoint(33, 15)
                                   : f.centreOf(n) + QPoint(where.section(u'+', 1).toInt(), 0);
            if (step.startsWith(u"press")) {
                QTest::mousePress(f.board, Qt::LeftButton, {}, pos);
                held = f.at(pos);
            } else if (step.startsWith(u"move")) {
                QTest::mouseMove(f.board, pos);
            } else if (step.startsWith(u"release")) {
                QTest::mouseRelease(f.board, Qt::LeftButton, {}, pos);
                held = -1;
            } else {
                QTest::mouseClick(f.board, Qt::RightButton, {}, pos);
            }
            // Held down while pressed and under the pointer, as a widget button is.
            for (int b = 0; b < 4; ++b) {
                const bool down = b == held && f.at(pos) == b && !disabled && dragged.isEmpty();
                QVERIFY2(f.board->button(b)->isDown() == down, qPrintable(step));
            }
        }
        QList<int> seen;
        for (const QList<QVariant> &args : clicked)
            seen << int(f.board->indexOf(args.at(0).value<GraphicSpeedButton *>()));
        QCOMPARE(seen, clicks);
        seen.clear();
        for (const QList<QVariant> &args : dragged)
            seen << int(f.board->indexOf(args.at(0).value<GraphicSpeedButton *>()));
        QCOMPARE(seen, drags);
    }

    // The button under the pointer is the hot one; none between buttons or off the board.
    void hoverFollowsThePointer() {
        BoardFixture f(4, 4);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const struct {
            QPoint pos;
            int hot;
        } moves[] = {{f.centreOf(2), 2},
                     {QPoint(33, 15), -1},
                     {f.centreOf(0), 0},
                     {QPoint(150, 80), -1},
                     {f.centreOf(3), 3}};
        for (const auto &move : moves) {
            QTest::mouseMove(f.window.get(), move.pos);
            QTRY_COMPARE(int(f.board->indexOf(f.board->hotButton())), move.hot);
        }
    }

    // A button brought under a pointer that rests is hot, as a button widget would be, and
    // shows what it shows once the pointer has moved off and back onto it: one placed there
    // as its file comes in, or one the board is scrolled to by the wheel or the keys.
    void buttonBroughtUnderARestingPointerIsHot_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("placed under it") << "place";
        QTest::newRow("scrolled by the wheel") << "wheel";
        QTest::newRow("scrolled by the keys") << "End";
        QTest::newRow("scrolled back by the keys") << "Home";
    }
    void buttonBroughtUnderARestingPointerIsHot() {
        QFETCH(QString, how);
        // Ten rows of four in a view that shows three of them, the last rows in view where
        // the board is scrolled back; where a button is placed, the first is there so far.
        BoardFixture f(4, 39, Look::Themed, BoardFixture::On::ScrollArea, how == u"place" ? 1 : -1);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        if (f.window->devicePixelRatio() != 1.0)
            QSKIP("The offscreen platform tells no widget of the pointer on a scaled screen");
        // The pointer rests on the middle of the second cell of the view's first row.
        const QPoint rest = f.board->mapTo(f.window.get(), f.centreOf(1));
        if (how == u"Home")
            f.area->verticalScrollBar()->setValue(f.area->verticalScrollBar()->maximum());
        QTest::mouseMove(f.window.get(), rest);
        QTRY_VERIFY(f.board->underMouse());
        GraphicSpeedButton *before = f.board->hotButton();
        QCOMPARE(before, f.board->buttonAt(f.board->mapFrom(f.window.get(), rest)));

        if (how == u"place") {
            f.place(1);
        } else if (how == u"wheel") {
            // Where the board's own wheel events go on to.
            QWidget *view = f.area->viewport();
            const QPoint at = view->mapFrom(f.window.get(), rest);
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        } else {
            f.board->setFocus();
            QTest::keyClick(f.board, how == u"End" ? Qt::Key_End : Qt::Key_Home);
        }
        const QPoint under = f.board->mapFrom(f.window.get(), rest);
        GraphicSpeedButton *now = f.board->buttonAt(under);
        QVERIFY(now);
        QVERIFY(now != before);
        QCOMPARE(f.board->hotButton(), now);

        // On the screen: the look of the hot button, not that of an up one.
        const QRect cell(f.board->mapTo(f.window.get(), now->geometry().topLeft()),
                         now->geometry().size());
        const auto shown = [&] {
            return f.window->screen()
                ->grabWindow(f.window->winId(), cell.x(), cell.y(), cell.width(), cell.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage hotLook = f.window->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
        QTRY_COMPARE(shown(), hotLook);
        QTest::mouseMove(f.window.get(), cell.bottomRight() + QPoint(3, 3)); // in the gap
        QTRY_VERIFY(!f.board->hotButton());
        QTRY_VERIFY(shown() != hotLook);
    }

    // The pointer resting on a button shows its hint, as plain text; between buttons, and on
    // a button without one, nothing.
    void hintOfTheButtonUnderThePointer_data() {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("tip"); // empty: none shown
        QTest::newRow("on a button") << QPoint(40, 10) << "g1.bmp (2)";
        QTest::newRow("markup in the name") << QPoint(70, 10) << "<b>x</b>.bmp (3)";
        QTest::newRow("between buttons") << QPoint(33, 10) << "";
        QTest::newRow("blank button") << QPoint(10, 40) << "";
    }
    void hintOfTheButtonUnderThePointer() {
        QFETCH(QPoint, pos);
        QFETCH(QString, tip);
        BoardFixture f(3, 4);
        f.board->button(2)->setToolTip(QStringLiteral("<b>x</b>.bmp (3)"));
        f.board->button(3)->setToolTip(QString());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // A tip shown before, which the board takes away where it shows none.
        QToolTip::showText(f.board->mapToGlobal(QPoint(1, 1)), QStringLiteral("before"), f.board);
        QHelpEvent help(QEvent::ToolTip, pos, f.board->mapToGlobal(pos));
        QApplication::sendEvent(f.board, &help);
        if (tip.isEmpty()) {
            QTRY_VERIFY(!QToolTip::isVisible());
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QStringLiteral("<p style=\"white-space:pre\">") +
                                           tip.toHtmlEscaped() + QStringLiteral("</p>"));
        }
        QToolTip::hideText();
    }

    // Each button is a child of the board for assistive technology: a button named by its
    // hint, found where it is, and pressed by its action as a click presses it.
    void toldToAssistiveTechnology_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks"); // after the press action
        QTest::addColumn<bool>("latched");
        QTest::newRow("up") << 0 << true << 1 << false;
        QTest::newRow("group member, latches") << 1 << true << 1 << true;
        QTest::newRow("disabled, no action") << 1 << false << 0 << false;
    }
    void toldToAssistiveTechnology() {
        QFETCH(int, group);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        QFETCH(bool, latched);
        BoardFixture f(2, 3);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(f.board);
        QVERIFY(board);
        QCOMPARE(board->childCount(), 3);
        for (int n = 0; n < 3; ++n) {
            QAccessibleInterface *child = board->child(n);
            QVERIFY(child);
            QCOMPARE(child, board->child(n));
            QCOMPARE(child->role(), QAccessible::Button);
            QCOMPARE(child->text(QAccessible::Name), f.board->button(n)->toolTip());
            QCOMPARE(child->parent(), board);
            QCOMPARE(board->indexOfChild(child), n);
            const QRect global(f.board->mapToGlobal(f.board->cellRect(n).topLeft()), QSize(26, 26));
            QCOMPARE(child->rect(), global);
            QCOMPARE(board->childAt(global.center().x(), global.center().y()), child);
        }
        QVERIFY(!board->child(3));
        const QPoint gap = f.board->mapToGlobal(QPoint(33, 10));
        QVERIFY(!board->childAt(gap.x(), gap.y()));

        GraphicSpeedButton *b = f.board->button(1);
        b->setGroupIndex(group);
        b->setEnabled(enabled);
        QAccessibleInterface *child = board->child(1);
        QCOMPARE(child->state().disabled, !enabled);
        QCOMPARE(child->state().checkable, group != 0);
        QAccessibleActionInterface *act = child->actionInterface();
        QVERIFY(act);
        QCOMPARE(act->actionNames(),
                 enabled ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList{});
        QSignalSpy clicked(f.board, &ButtonBoard::clicked);
        act->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.size(), clicks);
        QCOMPARE(b->isLatched(), latched);
        QCOMPARE(child->state().checked, latched);
        QCOMPARE(child->state().pressed, latched);

        // The children go with the board.
        const QAccessible::Id id = QAccessible::uniqueId(child);
        delete f.board;
        QVERIFY(!QAccessible::accessibleInterface(id));
    }
};

QTEST_MAIN(TestButtonBoard)
#include "tst_buttonboard.moc"
