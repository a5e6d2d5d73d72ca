// The main window: its layout, its focus, and the [Config] section it reads and writes.
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "dialogs/ShellDirDlg.h"
#include "settings/IniFile.h"
#include "support/MainWindowProbe.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs the main window against a settings file under the test's control and checks what it shows,
// how it answers keys and clicks, and what it leaves in the file. init() gives each test a fresh
// ModalWatcher and no settings file. The window reads its settings while it is constructed and
// writes them while it is destroyed, so stored values have to be in the file before a TfmMain
// exists, and saved ones are read after it is gone. Boxes and choosers are answered by the
// watcher, whose record some tests then inspect.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    static QString iniPath() { return programIniPath(); }

    // Answers every box: the chooser that opens when a folder holds no bitmaps is cancelled.
    std::unique_ptr<ModalWatcher> dialogs;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. XDG_CONFIG_HOME
    // is set every time because settingsFolderFallsBackToDocuments() leaves it pointing below a
    // plain file, which would otherwise affect whatever runs next.
    void init() {
        dialogs = std::make_unique<ModalWatcher>();
        qputenv("XDG_CONFIG_HOME", QDir::homePath().toUtf8() + "/.config");
        QFile::remove(iniPath());
    }

    void cleanup() { dialogs.reset(); }

    void shouldHaveDefaultValues() {
        TfmMain w;
        const MainWindowProbe p(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Mosaikon"));
        QCOMPARE(p.IniName(), iniPath());
        QVERIFY(QFileInfo(QFileInfo(iniPath()).path()).isDir());
        QCOMPARE(MainWindowProbe(w).GlyphDir(), QString());
        QCOMPARE(MainWindowProbe(w).edtDir()->currentText(), QString());
        // Without a folder the board is empty: no columns, no rows, and -1 as the selected tag.
        QCOMPARE(p.ColCount(), 0);
        QCOMPARE(p.RowCount(), 0);
        QCOMPARE(p.SelectedTag(), -1);
        // The outer rectangle includes the window frame, whereas size() is the client area alone,
        // so the two are checked separately.
        QCOMPARE(w.outerRect(), TfmMain::DesignedRect);
        QCOMPARE(w.size(), QSize(537, 440));
        QCOMPARE(w.font().pixelSize(), 11);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(MainWindowProbe(w).edtDir()->isEditable());
        QCOMPARE(p.GroupBox2()->title(), QStringLiteral("Directory:"));
        QCOMPARE(p.Label1()->text(),
                 QStringLiteral("Click on button to copy filename to clipboard"));
        QCOMPARE(p.btnGroup()->groupIndex(), 1);
        QCOMPARE(p.btnDisable()->groupIndex(), 3);
        QVERIFY(p.btnGroup()->allowAllUp() && p.btnDisable()->allowAllUp());
        QVERIFY(!p.btnGroup()->isLatched() && !p.btnDisable()->isLatched());
    }

    // Gives the place of each control at the designed client size and at one 100 pixels wider and
    // higher; the difference shows how the control is anchored. edtDir grows from 453 to 553
    // pixels in width, btnQuit keeps its size and moves from x 503 to 603, and btnGroup stays at
    // 380. The rectangles are relative to the parent widget, not to the window.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("hint");

        const QSize designed(537, 440);
        const QSize larger(637, 540);
        struct Row {
            const char *name;
            QRect atDesign;
            QRect atLarger;
            const char *hint;
        };
        const Row rows[] = {
            {"Panel1", {0, 404, 537, 36}, {0, 504, 637, 36}, ""},
            {"Label1", {10, 10, -1, -1}, {10, 10, -1, -1}, ""},
            {"btnGroup", {380, 5, 26, 26}, {380, 5, 26, 26}, "Set GroupIndex of Buttons = 1"},
            {"btnDisable", {410, 5, 26, 26}, {410, 5, 26, 26}, "Disable glyphs"},
            {"btnUpdate", {438, 5, 26, 26}, {538, 5, 26, 26}, "Refresh view"},
            {"btnInfo", {473, 5, 26, 26}, {573, 5, 26, 26}, "About the author"},
            {"btnQuit", {503, 5, 26, 26}, {603, 5, 26, 26}, "Quit the program"},
            {"Panel2", {0, 0, 537, 404}, {0, 0, 637, 504}, ""},
            {"GroupBox2", {5, 5, 527, 51}, {5, 5, 627, 51}, ""},
            {"edtDir", {10, 20, 453, 21}, {10, 20, 553, 21}, ""},
            {"btnDirUp", {468, 17, 24, 24}, {568, 17, 24, 24}, ""},
            {"btnDir", {493, 17, 24, 24}, {593, 17, 24, 24}, ""},
            {"sbxGlyphs", {5, 56, 527, 343}, {5, 56, 627, 443}, ""},
        };
        // Each entry becomes two rows, so the 13 controls give 26 runs, each with a window of its
        // own.
        for (const Row &r : rows) {
            QTest::addRow("%s designed", r.name) << QString::fromLatin1(r.name) << designed
                                                 << r.atDesign << QString::fromUtf8(r.hint);
            QTest::addRow("%s larger", r.name)
                << QString::fromLatin1(r.name) << larger << r.atLarger << QString::fromUtf8(r.hint);
        }
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QSize, client);
        QFETCH(QRect, rect);
        QFETCH(QString, hint);

        TfmMain w;
        w.show();
        w.resize(client);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The lookup goes by object name, so a control renamed in the window fails at the next
        // check until the table is changed too.
        const auto *c = w.findChild<QWidget *>(name);
        QVERIFY(c);
        // A width of -1, as for Label1, marks a control whose position is fixed but whose size is
        // not checked.
        if (rect.width() < 0)
            QCOMPARE(c->pos(), rect.topLeft());
        else
            QCOMPARE(c->geometry(), rect);
        QCOMPARE(c->toolTip(), hint);
    }

    // Each button of the window is known by name to assistive technology; a toggle's name
    // follows its hint.
    // What assistive technology is told of the panel's buttons: the three bitmap buttons and
    // the two folder buttons by name, the toggles as check boxes (a toggle button, as Qt
    // shows one) with short names, their hints as descriptions, checked while latched; and
    // the key of each speed button.
    void buttonsForAssistiveTechnology_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("click");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keys");
        const int button = QAccessible::Button;
        const int toggle = QAccessible::CheckBox;
        QTest::newRow("refresh") << "btnUpdate" << false << button << "Refresh view"
                                 << "Refresh view"
                                 << "";
        QTest::newRow("about") << "btnInfo" << false << button << "About the author"
                               << "About the author"
                               << "";
        QTest::newRow("quit") << "btnQuit" << false << button << "Quit the program"
                              << "Quit the program"
                              << "";
        // The two folder buttons have no hint, as layout_data() also shows, so their description
        // is empty and their name cannot come from the hint.
        QTest::newRow("parent folder") << "btnDirUp" << false << button << "Parent directory"
                                       << ""
                                       << "Alt+Up";
        QTest::newRow("chooser") << "btnDir" << false << button << "Select Directory"
                                 << ""
                                 << "Ctrl+O";
        QTest::newRow("group") << "btnGroup" << false << toggle << "Group mode"
                               << "Set GroupIndex of Buttons = 1"
                               << "Alt+G";
        // Latching changes the hint to what the next click will do, here from GroupIndex = 1 to
        // GroupIndex = 0. The description follows the hint while the name stays the same.
        QTest::newRow("group, latched") << "btnGroup" << true << toggle << "Group mode"
                                        << "Set GroupIndex of Buttons = 0"
                                        << "Alt+G";
        QTest::newRow("disable") << "btnDisable" << false << toggle << "Disabled look"
                                 << "Disable glyphs"
                                 << "Alt+D";
        QTest::newRow("disable, latched") << "btnDisable" << true << toggle << "Disabled look"
                                          << "Enable glyphs"
                                          << "Alt+D";
    }

    void buttonsForAssistiveTechnology() {
        QFETCH(QString, button);
        QFETCH(bool, click);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, keys);
        TfmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *c = w.findChild<QWidget *>(button);
        QVERIFY(c);
        // The click comes before the accessible interface is asked, so that the description and
        // state read below are those after latching.
        if (click)
            QTest::mouseClick(c, Qt::LeftButton);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), name);
        QCOMPARE(a->text(QAccessible::Description), description);
        QCOMPARE(a->state().checkable, role == QAccessible::CheckBox);
        // One click latches a toggle, so the input flag is also the expected checked state. The
        // rows for plain buttons have it false, and those are never checked.
        QCOMPARE(a->state().checked, click);
        if (qobject_cast<TSpeedButton *>(c))
            QCOMPARE(a->text(QAccessible::Accelerator), keys);
    }

    // The window and the chooser are windows known by their titles.
    void windowsAreNamed() {
        TfmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Mosaikon"));

        TShellDirDialog chooser;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        // Execute() does not return while the chooser is open, so its role and name are taken
        // inside this answer and compared afterwards. reject() then ends the chooser, which is why
        // Execute() is expected to return false.
        dialogs->setAnswer([&](QWidget *dialog) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(dialog);
            role = shown->role();
            name = shown->text(QAccessible::Name);
            static_cast<QDialog *>(dialog)->reject();
        });
        QString folder;
        QVERIFY(!chooser.Execute(QStringLiteral("Select Directory"), false, folder));
        QCOMPARE(role, QAccessible::Dialog);
        QCOMPARE(name, QStringLiteral("Select Directory"));
    }

    void tabOrderStartsAtQuit() {
        TfmMain w;
        const MainWindowProbe p(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), p.btnQuit());

        QList<QWidget *> chain;
        QWidget *next = p.btnQuit();
        // The focus chain is a ring, so the walk ends on coming back to btnQuit. Widgets with a
        // focus proxy are left out because they hand the focus on and are no stops of their own.
        // The limit of 20 ends the loop if the ring should never lead back to the start.
        do {
            if (next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(&w) && !next->focusProxy())
                chain << next;
            next = next->nextInFocusChain();
        } while (next != p.btnQuit() && chain.size() < 20);
        // Exactly the four, the board none of them (its key reaches it).
        QCOMPARE(chain.size(), 4);
        QCOMPARE(chain.mid(0, 3),
                 (QList<QWidget *>{p.btnQuit(), p.btnInfo(), MainWindowProbe(w).btnUpdate()}));
        // An editable combo box has a line edit inside it, and either of the two may be the one
        // that stands in the chain.
        QVERIFY(chain[3] == MainWindowProbe(w).edtDir() ||
                chain[3]->parentWidget() == MainWindowProbe(w).edtDir());
        QVERIFY(MainWindowProbe(w).boardWidget());

        // None of these takes the focus on a click or by Tab, so using them leaves the focus where
        // it was.
        for (QWidget *b : {static_cast<QWidget *>(p.btnGroup()), static_cast<QWidget *>(p.btnDir()),
                           static_cast<QWidget *>(p.btnDirUp()),
                           static_cast<QWidget *>(MainWindowProbe(w).sbxGlyphs()),
                           static_cast<QWidget *>(MainWindowProbe(w).boardWidget())})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    void enterRightAfterStartQuits_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // The key goes to whichever widget has the focus after the start. That is btnQuit, as
    // tabOrderStartsAtQuit() checks, so either key presses it.
    void enterRightAfterStartQuits() {
        QFETCH(int, key);
        TfmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!w.isVisible());
    }

    void aboutBox() {
        TfmMain w;
        const MainWindowProbe p(w);
        w.show();
        ModalWatcher &watcher = *dialogs;
        // Whatever was recorded while the window started is dropped, so the single box counted
        // below is the one from the click.
        watcher.clear();
        QTest::mouseClick(p.btnInfo(), Qt::LeftButton);
        QCOMPARE(watcher.seen().size(), 1);
        const ModalWatcher::Seen &box = watcher.seen()[0];
        QCOMPARE(box.title, QStringLiteral("Informationen"));
        QCOMPARE(box.icon, int(QMessageBox::Information));
        QCOMPARE(box.text,
                 QStringLiteral("Mosaikon - Vers. 2.0\nPreview of button glyphs\nKalmuswerk"));
        // Answering the box must close the box alone and leave the main window open.
        QVERIFY(w.isVisible());
    }

    void readsConfig_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("glyphDir");
        QTest::addColumn<QRect>("outer");

        const QRect d = TfmMain::DesignedRect;
        QTest::newRow("no section") << QStringList{} << QString() << d;
        // A value that is no number counts as missing, so the designed width is used.
        QTest::newRow("width not a number")
            << QStringList{"[Config]", "Width=abc"} << QString() << d;
        // The file lists Height before Width, but QRect takes the width first: Height=500 and
        // Width=700 become QRect(100, 120, 700, 500).
        QTest::newRow("stored rectangle")
            << QStringList{"[Config]", "Path=/data/icons/", "Left=100",
                           "Top=120",  "Height=500",        "Width=700"}
            << QStringLiteral("/data/icons/") << QRect(100, 120, 700, 500);
        // Section and key names match in any case, and blanks around keys and values are dropped.
        // Both hexadecimal forms are read, $10 as 16 and 0x20 as 32. Width and Height are absent
        // here and keep their designed values one by one, not as part of an all-or-nothing
        // rectangle.
        QTest::newRow("hexadecimal and blanks")
            << QStringList{"[config]", " path =  /x ", "LEFT=$10", "top=0x20"}
            << QStringLiteral("/x") << QRect(16, 32, d.width(), d.height());
        // Bytes that form no section must lead to the defaults without stopping the start.
        QTest::newRow("binary junk")
            << QStringList{QString::fromLatin1("\x01\x02[Con\x7f=\xff")} << QString() << d;
    }

    // The window is never shown here: path and rectangle have to be in place as soon as the
    // constructor returns.
    void readsConfig() {
        QFETCH(QStringList, lines);
        QFETCH(QString, glyphDir);
        QFETCH(QRect, outer);

        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(writeLines(iniPath(), lines));
        TfmMain w;
        QCOMPARE(MainWindowProbe(w).GlyphDir(), glyphDir);
        QCOMPARE(MainWindowProbe(w).edtDir()->currentText(), glyphDir);
        QCOMPARE(w.outerRect(), outer);
    }

    void writesConfigAtExit() {
        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(writeLines(iniPath(), {"; kept", "[Other]", "a=1"}));
        // Declared outside the block because it is compared after the window has been destroyed
        // and has saved.
        QRect outer;
        {
            TfmMain w;
            const MainWindowProbe p(w);
            p.setGlyphDir(QStringLiteral("/pictures/glyphs/"));
            w.show();
            w.move(50, 60);
            w.resize(600, 400);
            // Moved and resized by the user: the frame's rectangle is what counts.
            outer = w.frameGeometry();
        }
        QCOMPARE(outer.topLeft(), QPoint(50, 60));
        // The frame may add to the client area of 600 by 400 or have no thickness at all,
        // depending on the platform, so only a lower bound is certain.
        QVERIFY(outer.width() >= 600 && outer.height() >= 400);
        // The comment and the foreign section stay in front, unchanged. The new section is
        // appended after them with its keys in a fixed order, and Height and Width are those of
        // the frame, not the values passed to resize().
        QCOMPARE(readLines(iniPath()),
                 (QStringList{"; kept", "[Other]", "a=1", "[Config]", "Path=/pictures/glyphs/",
                              "Left=50", "Top=60", QStringLiteral("Height=%1").arg(outer.height()),
                              QStringLiteral("Width=%1").arg(outer.width())}));
    }

    // The stored rectangle is the frame's, from run to run: read back unchanged it stays as
    // it is, and after a move and a resize it is the frame the window had. Once the window
    // is framed (this platform draws a frame of its own), its frame is the stored rectangle.
    void storedRectangleDoesNotDrift_data() {
        QTest::addColumn<bool>("moveAndResize");
        QTest::newRow("untouched") << false;
        QTest::newRow("moved and resized") << true;
    }
    void storedRectangleDoesNotDrift() {
        QFETCH(bool, moveAndResize);
        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(
            writeLines(iniPath(), {"[Config]", "Left=100", "Top=50", "Height=480", "Width=640"}));
        QRect stored(100, 50, 640, 480);
        // Each run starts from what the run before it saved, so an error of even one frame width
        // would show up by the second run.
        for (int run = 0; run < 3; ++run) {
            {
                TfmMain w;
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
                // The window system may report the frame only some time after the window is shown,
                // so the comparison is repeated until it holds or times out.
                QTRY_COMPARE(w.frameGeometry(), stored);
                if (moveAndResize) {
                    // Both changes carry over to the frame. Starting from 100, 50 with 640 by 480,
                    // the first run stores 110, 55 with 647 by 477, and the second 120, 60 with
                    // 654 by 474.
                    w.move(w.pos() + QPoint(10, 5));
                    w.resize(w.size() + QSize(7, -3));
                    stored = w.frameGeometry();
                }
            }
            // Opened after the inner block, when the window has written the file. A missing key
            // reads as 0 and so fails the comparison.
            const TIniFile ini(iniPath());
            QCOMPARE(QRect(ini.readInteger("Config", "Left", 0),
                           ini.readInteger("Config", "Top", 0),
                           ini.readInteger("Config", "Width", 0),
                           ini.readInteger("Config", "Height", 0)),
                     stored);
        }
    }

    // The window has to be moved, not shrunk: it keeps its designed size and must lie wholly
    // within the available area of the primary screen.
    void windowOffEveryScreenIsBroughtBack() {
        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(writeLines(iniPath(), {"[Config]", "Left=-20000", "Top=15000"}));
        TfmMain w;
        const QRect outer = w.outerRect();
        QCOMPARE(outer.size(), TfmMain::DesignedRect.size());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(outer));
    }

    void failedWriteAtExitIsReported() {
        ModalWatcher &watcher = *dialogs;
        watcher.clear();
        // Held by a pointer so that the test decides when the window is destroyed. It is
        // constructed while the folder can still be written, so that only the save at exit meets
        // the read-only folder.
        auto w = std::make_unique<TfmMain>();
        const QString dir = QFileInfo(iniPath()).path();
        ReadOnlyFolder guard(dir);
        if (!guard.engaged())
            QSKIP("this file system cannot make a folder read-only");
        w.reset(); // the window's destruction still finishes
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen()[0].title, QStringLiteral("Mosaikon"));
        QCOMPARE(watcher.seen()[0].text,
                 QStringLiteral("In %1 kann nicht geschrieben werden.").arg(iniPath()));
        // init() had removed the file, so its absence shows that the failed save left nothing
        // behind, not even an empty file.
        QVERIFY(!QFile::exists(iniPath()));
    }

    // A folder whose name holds a line break (a drop can bring one) cannot be stored: the
    // current folder's key keeps what it held, the remembered folders go on without it, a
    // box names each, and the rest of the exit saves is done.
    void valueTheFileCannotHoldIsLeftOutAlone() {
        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(writeLines(iniPath(),
                           {"[Config]", "Path=/old/", "Left=1", "[History]", "History0=/kept/"}));
        ModalWatcher &watcher = *dialogs;
        watcher.clear();
        QRect outer;
        {
            TfmMain w;
            const MainWindowProbe p(w);
            p.setGlyphDir(QStringLiteral("/two\nlines/"));
            // The same folder goes into the history as well, so the one line break is met twice
            // during the save, once for Path and once for the entry.
            MainWindowProbe(w).edtDir()->AddEntry(MainWindowProbe(w).GlyphDir());
            w.show();
            w.move(50, 60);
            outer = w.frameGeometry();
        }
        // The boxes come in the order of saving, [Config] before [History].
        QCOMPARE(watcher.seen().size(), 2);
        QCOMPARE(watcher.seen()[0].text,
                 QStringLiteral("Der Wert von [Config] Path kann nicht in %1 gespeichert werden: "
                                "er enthält einen Zeilenumbruch.")
                     .arg(iniPath()));
        // The box shows the line break as a backslash and an n, which keeps the folder name on one
        // line of the message.
        QCOMPARE(watcher.seen()[1].text,
                 QStringLiteral("Der Eintrag \"/two\\nlines/\" in [History] kann nicht in %1 "
                                "gespeichert werden: er enthält einen Zeilenumbruch.")
                     .arg(iniPath()));
        // Path keeps /old/ while Left changes from 1 to 50 in its place, and the missing keys are
        // added at the end of [Config], ahead of [History]. The entry left out uses up no number,
        // so /kept/ is still History0.
        QCOMPARE(readLines(iniPath()), (QStringList{"[Config]", "Path=/old/", "Left=50", "Top=60",
                                                    QStringLiteral("Height=%1").arg(outer.height()),
                                                    QStringLiteral("Width=%1").arg(outer.width()),
                                                    "[History]", "History0=/kept/"}));
    }

    void settingsFolderFallsBackToDocuments() {
        // A configuration home below a plain file cannot be made.
        const QString blocker = QDir::homePath() + QStringLiteral("/not-a-folder");
        QVERIFY(writeLines(blocker, {"x"}));
        // Set before the window is constructed, since that is when the place of the settings file
        // is settled. init() puts the variable back for the next test.
        qputenv("XDG_CONFIG_HOME", blocker.toUtf8() + "/config");
        TfmMain w;
        const MainWindowProbe p(w);
        // The fallback puts the file directly into the home folder, with no subfolder, and names
        // it after the executable: one called prog would get prog.ini.
        QCOMPARE(QFileInfo(p.IniName()).path(), QDir::homePath());
        QCOMPARE(QFileInfo(p.IniName()).fileName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".ini");
    }
};

// The .moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
MOSAIKON_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
