// The main window from the keyboard: the Tab order is exactly quit, about, refresh and the
// folder field, also from the board, which F6 reaches; and every command has its key, which
// works wherever the focus is, the folder field included.
#include "app/BoardBackground.h"
#include "app/FolderFollow.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "dialogs/GlyphCheckWindow.h"
#include "dialogs/ShellDirDlg.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Object names, listed in Tab order. focusedStop() only asks whether a name is in the list; the
// order itself is proved by the rows of tabOrder.
const QStringList TabStops{"btnQuit", "btnInfo", "btnUpdate", "edtDir"};

// The Tab stop (or "board") that holds the keyboard focus; empty for none of them.
QString focusedStop(const BoardWindow &w) {
    const QWidget *focus = QApplication::focusWidget();
    // The board is not in TabStops, so it is matched by pointer. The null test comes first, so
    // that having no focus at all cannot be taken for a board that is not there.
    if (focus && focus == w.board())
        return QStringLiteral("board");
    // The focus may lie on a child inside a stop, so the parents are searched as well, up to the
    // window.
    for (; focus; focus = focus->parentWidget())
        if (TabStops.contains(focus->objectName()))
            return focus->objectName();
    return {};
}

// Takes the key and its modifiers packed in one int, as the data columns hold them. The receiver
// is looked up at each call, so in a run of keys each one goes to the widget the key before it
// moved to. Some widget must have the focus.
void press(int combined) {
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Shown on a folder of three glyphs, with the focus on stop (or on the board, reached by its
// key from the quit button).
bool shownWithFocus(BoardWindow &w, const QString &stop) {
    w.addGlyphs(3);
    w.show();
    // QApplication::focusWidget() is null until a window of the program is active, so neither the
    // key nor the check below would work earlier. The result is returned rather than verified
    // here, because QVERIFY would only leave this helper and not the test.
    if (!QTest::qWaitForWindowActive(w.fm.get()))
        return false;
    if (stop == u"board")
        press(Qt::Key_F6);
    else
        w.fm->findChild<QWidget *>(stop)->setFocus(Qt::TabFocusReason);
    return focusedStop(w) == stop;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the ending _data. Each
// run makes its own BoardWindow, so rows share no window and can be run alone or in another order.
class TestWindowKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("board"); // F6 from there first
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("to");
        const int tab = Qt::Key_Tab;
        // Qt's focus handling takes Shift with Key_Tab as a step backwards, just as it takes
        // Key_Backtab.
        const int back = (Qt::SHIFT | Qt::Key_Tab).toCombined();
        QTest::newRow("Tab from quit") << "btnQuit" << false << QList{tab} << "btnInfo";
        QTest::newRow("Tab from about") << "btnInfo" << false << QList{tab} << "btnUpdate";
        QTest::newRow("Tab from refresh") << "btnUpdate" << false << QList{tab} << "edtDir";
        QTest::newRow("Tab from the field") << "edtDir" << false << QList{tab} << "btnQuit";
        QTest::newRow("Shift+Tab from quit") << "btnQuit" << false << QList{back} << "edtDir";
        QTest::newRow("Shift+Tab from the field")
            << "edtDir" << false << QList{back} << "btnUpdate";
        QTest::newRow("Shift+Tab from refresh") << "btnUpdate" << false << QList{back} << "btnInfo";
        QTest::newRow("Shift+Tab from about") << "btnInfo" << false << QList{back} << "btnQuit";
        QTest::newRow("F6 to the board") << "btnInfo" << true << QList<int>{} << "board";
        // The element type is spelled out here: QList{Qt::Key_F6} would be a list of Qt::Key, not
        // the QList<int> the column is declared with.
        QTest::newRow("F6 back") << "btnInfo" << true << QList<int>{Qt::Key_F6} << "btnInfo";
        QTest::newRow("Shift+F6 back")
            << "edtDir" << true << QList{(Qt::SHIFT | Qt::Key_F6).toCombined()} << "edtDir";
        // The board takes the place of the stop where F6 was pressed. Reached from btnInfo, Tab
        // goes on to btnUpdate, the stop after it, while Shift+Tab goes to btnInfo itself and not
        // to btnQuit before it.
        QTest::newRow("Tab from the board goes on")
            << "btnInfo" << true << QList{tab} << "btnUpdate";
        QTest::newRow("Shift+Tab from the board goes back")
            << "btnInfo" << true << QList{back} << "btnInfo";
        QTest::newRow("Tab from the board, reached from the field")
            << "edtDir" << true << QList{tab} << "btnQuit";
        // Four Tabs pass edtDir, btnQuit and btnInfo and end on btnUpdate. A board that were a Tab
        // stop itself would make the round one key longer and this row fail.
        QTest::newRow("once around from the board")
            << "btnUpdate" << true << QList{tab, tab, tab, tab} << "btnUpdate";
        // The first Shift+Tab returns to btnQuit, the second wraps round from there to edtDir.
        QTest::newRow("Shift+Tab on from the board")
            << "btnQuit" << true << QList{back, back} << "edtDir";
    }
    void tabOrder() {
        QFETCH(QString, from);
        QFETCH(bool, board);
        QFETCH(QList<int>, keys);
        QFETCH(QString, to);
        BoardWindow w;
        QVERIFY(shownWithFocus(w, from));
        if (board)
            press(Qt::Key_F6);
        for (const int key : keys)
            press(key);
        QCOMPARE(focusedStop(w), to);
    }

    // Each key from the folder field, whose text editing must not take it, and the main ones
    // from the board. A command of a button leaves the focus where it was.
    void everyCommandByKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        // Picks the branch of checks in the test. The capitalised words are names of backgrounds
        // and have no branch of their own: they reach the last else, as would a new effect added
        // here without a branch.
        QTest::addColumn<QString>("effect");
        const auto row = [](const char *name, QKeyCombination key, const char *from,
                            const char *effect) {
            QTest::newRow(name) << key.toCombined() << QString::fromLatin1(from)
                                << QString::fromLatin1(effect);
        };
        row("F5 from the field", QKeyCombination(Qt::Key_F5), "edtDir", "refresh");
        row("F5 from the board", QKeyCombination(Qt::Key_F5), "board", "refresh");
        row("Ctrl+Q from the field", Qt::CTRL | Qt::Key_Q, "edtDir", "quit");
        row("Ctrl+Q from the board", Qt::CTRL | Qt::Key_Q, "board", "quit");
        row("Alt+Up from the field", Qt::ALT | Qt::Key_Up, "edtDir", "parent");
        row("Alt+Up from the board", Qt::ALT | Qt::Key_Up, "board", "parent");
        row("Ctrl+L from the board", Qt::CTRL | Qt::Key_L, "board", "field");
        row("Ctrl+O from the field", Qt::CTRL | Qt::Key_O, "edtDir", "chooser");
        row("F6 from the field", QKeyCombination(Qt::Key_F6), "edtDir", "board");
        row("Alt+G from the field", Qt::ALT | Qt::Key_G, "edtDir", "group");
        row("Alt+G from the board", Qt::ALT | Qt::Key_G, "board", "group");
        row("Alt+D from the field", Qt::ALT | Qt::Key_D, "edtDir", "disabled");
        row("Alt+1 from the field", Qt::ALT | Qt::Key_1, "edtDir", "Window");
        row("Alt+2 from the field", Qt::ALT | Qt::Key_2, "edtDir", "Light");
        row("Alt+3 from the board", Qt::ALT | Qt::Key_3, "board", "Dark");
        row("Alt+4 from the field", Qt::ALT | Qt::Key_4, "edtDir", "Checkerboard");
        row("Alt+F from the field", Qt::ALT | Qt::Key_F, "edtDir", "follow");
        row("Alt+C from the field", Qt::ALT | Qt::Key_C, "edtDir", "check");
        row("Alt+E from the board", Qt::ALT | Qt::Key_E, "board", "sheet");
    }
    void everyCommandByKey() {
        QFETCH(int, key);
        QFETCH(QString, from);
        // The effect also decides the starting background, so that a background's key has
        // something to change. The row for Window starts from Dark, since starting from Window it
        // would pass even if the key did nothing; all other rows start from Window.
        QFETCH(QString, effect);
        // The board's background stays as it was at the start of each row.
        BoardWindow w({"[Board]", effect == u"Window" ? "Background=Dark" : "Background=Window"});
        TShellDirDialog chooser;
        w.fm->setShellDirDialog(&chooser);
        // A folder below the board's, for going up from.
        const QString sub = w.file(QStringLiteral("sub/"));
        // The subfolder gets a single bitmap while the board's folder has three, so the number of
        // buttons tells which of the two is shown.
        QVERIFY(QDir().mkpath(sub));
        QVERIFY(BmpWriter::write(sub + QStringLiteral("s.bmp"), BmpWriter::filled(16, 16, Qt::red),
                                 24));
        QVERIFY(shownWithFocus(w, QStringLiteral("btnQuit")));
        if (effect == u"parent") {
            w.probe().takeChosenFolder(sub, [&w](bool found) {
                if (found)
                    w.probe().BuildBoard();
            });
            QVERIFY(waitForBoard(*w.fm));
            // Makes sure that the subfolder is on the board before the key is pressed. Without
            // this, the three buttons expected after going up could be those the window started
            // with.
            QCOMPARE(w.buttons().size(), 1);
        }
        if (from == u"board")
            press(Qt::Key_F6);
        else
            w.probe().edtDir()->setFocus(Qt::TabFocusReason);
        QComboBox *field = w.probe().edtDir();
        // The text is put into the line edit only and not into the list, so that finding it among
        // the items later proves that quitting stored it.
        if (from == u"edtDir" && effect == u"quit")
            field->lineEdit()->setText(QStringLiteral("/typed/"));
        // Written after the board was built from three files: four buttons can appear only if the
        // key makes the folder be read again.
        if (effect == u"refresh")
            QVERIFY(BmpWriter::write(w.file(QStringLiteral("g003.bmp")),
                                     BmpWriter::filled(16, 16, Qt::cyan), 24));
        // Focus and text are taken last, after all preparation, so that the checks below measure
        // the effect of the key alone.
        const QString focus = focusedStop(w);
        const QString text = field->currentText();
        const auto *follow = w.fm->findChild<FolderFollow *>();
        const auto *background = w.fm->findChild<BoardBackground *>();

        press(key);
        // Refresh and going up build the board anew, so the buttons may be counted only once that
        // is done.
        QVERIFY(waitForBoard(*w.fm));
        const MainWindowProbe p = w.probe();
        // A command is taken to leave the focus alone unless its branch says otherwise. A branch
        // clears this where the focus moves on purpose or another window takes it.
        bool keepsFocus = true;
        if (effect == u"refresh") {
            QCOMPARE(w.buttons().size(), 4);
        } else if (effect == u"quit") {
            // The window may close only on a later turn of the event loop, so this is polled.
            QTRY_VERIFY(!w.fm->isVisible());
            // As the quit button's press: a folder typed into the field is remembered.
            if (from == u"edtDir")
                QVERIFY(field->findText(QStringLiteral("/typed/")) >= 0);
            keepsFocus = false;
        } else if (effect == u"parent") {
            QCOMPARE(w.buttons().size(), 3);
            QCOMPARE(field->currentText(), w.folder());
        } else if (effect == u"field") {
            QCOMPARE(focusedStop(w), QStringLiteral("edtDir"));
            // Ctrl+L must also select the whole text, so that typing replaces it.
            QCOMPARE(field->lineEdit()->selectedText(), text);
            keepsFocus = false;
        } else if (effect == u"chooser") {
            // The dialog may be noted only after press() has returned, so the count is polled
            // before first() is used, which needs a list that is not empty.
            QTRY_COMPARE(w.dialogs.seen().size(), 1);
            QCOMPARE(w.dialogs.seen().first().title, QStringLiteral("Select Directory"));
            keepsFocus = false;
        } else if (effect == u"board") {
            QCOMPARE(focusedStop(w), QStringLiteral("board"));
            keepsFocus = false;
        } else if (effect == u"group") {
            QVERIFY(p.btnGroup()->isLatched());
            // The command's own button latching is not enough: the first button of the board must
            // show that the command reached the board.
            QVERIFY(w.button(0)->isLatched());
            QCOMPARE(p.btnGroup()->toolTip(), QStringLiteral("Set GroupIndex of Buttons = 0"));
        } else if (effect == u"disabled") {
            QVERIFY(p.btnDisable()->isLatched());
            QVERIFY(!w.button(0)->isEnabled());
        } else if (effect == u"follow") {
            QVERIFY(follow->following());
        } else if (effect == u"check") {
            auto *check = w.fm->findChild<TGlyphCheckWindow *>();
            // The pointer is tested first, so that a window that was not made fails the test
            // instead of crashing it.
            QVERIFY(check && check->isVisible());
            keepsFocus = false; // the check window is active now
        } else if (effect == u"sheet") {
            QTRY_COMPARE(w.dialogs.seen().size(), 1);
            QCOMPARE(w.dialogs.seen().first().title, QStringLiteral("Export sheet"));
            keepsFocus = false;
        } else {
            QCOMPARE(BoardBackground::nameOf(background->kind()), effect);
        }
        if (keepsFocus)
            QCOMPARE(focusedStop(w), focus);
    }

    // The board menu's items show their keys, and a key pressed while the menu is open picks
    // its item as its letter does.
    void boardMenuShowsAndTakesTheKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("its key") << int(Qt::Key_F) << int(Qt::AltModifier);
        QTest::newRow("its letter") << int(Qt::Key_F) << int(Qt::NoModifier);
        // Alt+2 is not among the keys expected from the menu's plain items below, yet it must work
        // while the menu is open.
        QTest::newRow("a background's key") << int(Qt::Key_2) << int(Qt::AltModifier);
    }
    void boardMenuShowsAndTakesTheKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        BoardWindow w;
        QVERIFY(shownWithFocus(w, QStringLiteral("btnQuit")));
        QStringList keys;
        // The menu runs inside sendEvent() below, which returns only when it has closed. The timer
        // is therefore set beforehand and fires in the menu's event loop; a key sent after
        // sendEvent() would come too late.
        QTimer::singleShot(0, w.fm.get(), [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Without a menu the list stays empty, and the comparison after sendEvent() fails.
            if (!menu)
                return;
            for (const QAction *item : menu->actions())
                if (!item->isSeparator() && !item->menu())
                    keys << item->shortcut().toString();
            // Sent to the menu and not through press(), which would give it to the focus widget.
            // Picking the item closes the menu and so lets sendEvent() return.
            QTest::keyClick(menu, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QWidget *view = w.probe().sbxGlyphs()->viewport();
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(300, 200),
                                  view->mapToGlobal(QPoint(300, 200)));
        QApplication::sendEvent(view, &request);
        // toString() gives the portable form of a key, so these texts do not depend on the
        // language of the system.
        QCOMPARE(keys, (QStringList{"Alt+F", "Alt+C", "Alt+E"}));
        if (key == Qt::Key_2)
            QCOMPARE(w.fm->findChild<BoardBackground *>()->kind(), BoardBackground::Kind::Light);
        else
            QVERIFY(w.fm->findChild<FolderFollow *>()->following());
        QVERIFY(!QApplication::activePopupWidget());
    }
};

// The Q_OBJECT class stands in a source file, so its generated code has to be included after it.
MOSAIKON_TEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
