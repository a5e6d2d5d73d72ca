// Finding a glyph by typing the first letters of its name on the board: where the mark goes
// for what is typed (letter case, non-ASCII letters, pauses, a letter again, Backspace, a
// space), that it comes into view and is told as the focused glyph, and that typing changes
// nothing else of the board.
#include "controls/ButtonBoard.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLocale>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int Columns = 4;

// The names of the board's cells: a few to find among many that begin alike, with the last
// rows out of view.
QStringList boardNames() {
    QStringList names{QStringLiteral("arrow.bmp"),     QStringLiteral("Save.bmp"),
                      QStringLiteral("search.bmp"),    QStringLiteral("save all.bmp"),
                      QStringLiteral("copy.bmp"),      QStringLiteral("Cut.bmp"),
                      QStringLiteral("Ärger.bmp"),     QStringLiteral("ΟΔΟΣ.bmp"),
                      QStringLiteral("İkon.bmp"),      QStringLiteral("Işık.bmp"),
                      QStringLiteral("\U00010400.bmp")};
    while (names.size() < 39)
        names << QStringLiteral("g%1.bmp").arg(names.size(), 2, 10, QLatin1Char('0'));
    return names << QStringLiteral("zoom.bmp");
}

// A window whose scroll area shows three rows of a board of the names, the first placed of
// them holding a button, and a clock of the test's own for the pause between letters.
struct FindFixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QScrollArea *area = new QScrollArea(window.get());
    const QStringList names = boardNames();
    ButtonBoard *board = new ButtonBoard(Columns, names.size());
    qint64 now = 0;

    // placed: the buttons read so far; -1 for all.
    explicit FindFixture(qsizetype placed = -1) {
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidget(board);
        area->setGeometry(0, 0, ButtonBoard::Margin + Columns * ButtonBoard::Pitch + 20,
                          3 * ButtonBoard::Pitch);
        window->resize(area->size());
        for (qsizetype n = 0; n < (placed < 0 ? names.size() : placed); ++n)
            board->place(n)->setToolTip(names[n]);
        board->setNames(names);
        board->setFindClock([this] { return now; });
    }

    // Shown, with the focus on the board as its window's key gives it, the mark on cell from.
    bool focused(qsizetype from) {
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        board->setFocus(Qt::ShortcutFocusReason);
        board->setFocusCell(from);
        return board->hasFocus() && board->focusCell() == from;
    }

    // Types one character as its key does.
    void type(char32_t c) {
        const QString text = QString::fromUcs4(&c, 1);
        const int key = c == U' ' ? int(Qt::Key_Space) : int(QChar::toUpper(c));
        QTest::sendKeyEvent(QTest::Click, board, Qt::Key(key), text, Qt::NoModifier);
    }

    bool inView(qsizetype n) const {
        const QRect r = board->cellRect(n).translated(board->pos());
        return area->viewport()->rect().contains(r);
    }
};

// Restores the locale a test has changed.
struct DefaultLocale {
    QLocale before;
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
};

} // namespace

class TestBoardFind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What is typed, from a marked cell, and where the mark is after each key. In what is
    // typed, "|" is a second gone by, "~" a moment less than that, "\b" Backspace.
    void typingMovesTheMark_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("placed"); // the buttons read so far; -1 for all
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("marks");
        const QString c = QStringLiteral("C");
        QTest::newRow("a letter, any case") << c << -1 << 0 << "S" << QList<int>{1};
        QTest::newRow("begins after the mark") << c << -1 << 1 << "s" << QList<int>{2};
        QTest::newRow("a second letter moves on") << c << -1 << 0 << "se" << QList<int>{1, 2};
        QTest::newRow("a second letter keeps a match") << c << -1 << 0 << "sA" << QList<int>{1, 1};
        QTest::newRow("round from the start") << c << -1 << 39 << "a" << QList<int>{0};
        QTest::newRow("to the last, out of view") << c << -1 << 0 << "zo" << QList<int>{39, 39};
        QTest::newRow("the marked name alone matches") << c << -1 << 39 << "z" << QList<int>{39};
        QTest::newRow("the same letter again: the next names")
            << c << -1 << 0 << "ssss" << QList<int>{1, 2, 3, 1};
        QTest::newRow("no match leaves the mark") << c << -1 << 4 << "q" << QList<int>{4};
        QTest::newRow("a letter that matches no more") << c << -1 << 0 << "sx" << QList<int>{1, 1};
        QTest::newRow("a pause begins anew") << c << -1 << 0 << "s|a" << QList<int>{1, 0};
        QTest::newRow("less than a pause goes on") << c << -1 << 0 << "s~a" << QList<int>{1, 1};
        QTest::newRow("each letter begins the pause anew")
            << c << -1 << 0 << "s~a~v~e" << QList<int>{1, 1, 1, 1};
        QTest::newRow("a space within a search")
            << c << -1 << 0 << "save " << QList<int>{1, 1, 1, 1, 3};
        QTest::newRow("Backspace takes back a letter")
            << c << -1 << 0 << "sx\be" << QList<int>{1, 1, 1, 2};
        QTest::newRow("only the buttons read so far") << c << 12 << 0 << "z" << QList<int>{0};
        QTest::newRow("a capital umlaut typed small") << c << -1 << 0 << "ä" << QList<int>{6};
        QTest::newRow("a final sigma") << c << -1 << 0 << "οδος" << QList<int>{7, 7, 7, 7};
        QTest::newRow("dotted capital I typed as i") << c << -1 << 0 << "ik" << QList<int>{8, 8};
        QTest::newRow("dotless i elsewhere than Turkish")
            << c << -1 << 0 << "ış" << QList<int>{0, 0};
        QTest::newRow("dotless i in Turkish") << "tr_TR" << -1 << 0 << "ış" << QList<int>{8, 9};
        QTest::newRow("beyond 16 bits") << c << -1 << 0 << "\U00010428." << QList<int>{10, 10};
    }
    void typingMovesTheMark() {
        QFETCH(QString, locale);
        QFETCH(int, placed);
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(QList<int>, marks);
        DefaultLocale inLocale{QLocale(locale)};
        FindFixture f(placed);
        QVERIFY(f.focused(from));
        QList<int> seen;
        for (const char32_t c : typed.toUcs4()) {
            if (c == U'|' || c == U'~') {
                f.now += c == U'|' ? 1000 : 999;
                continue;
            }
            if (c == U'\b')
                QTest::keyClick(f.board, Qt::Key_Backspace);
            else
                f.type(c);
            seen << int(f.board->focusCell());
            QVERIFY2(f.inView(f.board->focusCell()), qPrintable(QString::number(seen.size())));
        }
        QCOMPARE(seen, marks);
    }

    // Typing moves the mark and nothing else: no click, no latch, the hot button as it was;
    // the marked glyph is told as the focused one. Space and Enter click as before, Space
    // after a pause only, and Enter ends the search; commands with Ctrl or Alt are no text.
    void typingChangesNothingElse() {
        FindFixture f;
        for (const qsizetype n : {1, 2, 3})
            f.board->button(n)->setGroupIndex(1);
        f.board->button(2)->setLatched(true);
        QVERIFY(f.focused(0));
        QTest::mouseMove(f.window.get(),
                         f.board->mapTo(f.window.get(), f.board->cellRect(1).center()));
        QTRY_COMPARE(f.board->hotButton(), f.board->button(1));
        QSignalSpy clicked(f.board, &ButtonBoard::clicked);

        f.type(U's');
        f.type(U'a');
        f.type(U'v');
        f.type(U'e');
        f.type(U' ');
        QCOMPARE(f.board->focusCell(), 3);
        QVERIFY(clicked.isEmpty());
        QVERIFY(f.board->button(2)->isLatched());
        QVERIFY(!f.board->button(3)->isLatched());
        QCOMPARE(f.board->hotButton(), f.board->button(1));
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(f.board);
        QCOMPARE(board->focusChild(), board->child(3));

        // Enter clicks the glyph found; the search is over, so a space clicks again.
        QTest::keyClick(f.board, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].value<GraphicSpeedButton *>(), f.board->button(3));
        f.type(U' ');
        QCOMPARE(clicked.size(), 2);

        // A pause ends a search as well: the space clicks and types nothing.
        f.type(U'c');
        QCOMPARE(f.board->focusCell(), 4);
        f.now += FindByTyping::Pause;
        f.type(U' ');
        QCOMPARE(clicked.size(), 3);
        QCOMPARE(clicked[2][0].value<GraphicSpeedButton *>(), f.board->button(4));
        f.type(U'c');
        QCOMPARE(f.board->focusCell(), 5);

        // Commands are no text; an arrow key ends the search, so a letter begins a new one
        // ("u", which no name begins with, rather than "cu").
        QTest::keyClick(f.board, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(f.board, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(f.board->focusCell(), 5);
        QTest::keyClick(f.board, Qt::Key_Left);
        f.type(U'u');
        QCOMPARE(f.board->focusCell(), 4);
        QCOMPARE(clicked.size(), 3);
        QCOMPARE(f.board->hotButton(), f.board->button(1));
    }
};

QTEST_MAIN(TestBoardFind)
#include "tst_boardfind.moc"
