// Changing the glyph folder from the main window: the parent-folder button and a choice
// from the folder field's list, with the chooser as the fall-back when a folder holds no
// bitmaps (the chooser is cancelled here).
#include "app/MosaikonMain.h"
#include "controls/HListBox.h"
#include "controls/SpeedButton.h"
#include "dialogs/ShellDirDlg.h"
#include "shell/SpecialFolders.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// root/a/: two glyphs; root/a/sub/: none; root/b/: one glyph; root/empty/: none.
struct Folders {
    // Each test declares its Folders before its Window, so the window is destroyed first and the
    // tree is still on disk until then.
    QTemporaryDir root;

    Folders() {
        // mkpath makes missing parents too, so this one call gives both a and a/sub. The folders
        // have to exist before the glyphs are written into them.
        QDir(root.path()).mkpath(QStringLiteral("a/sub"));
        QDir(root.path()).mkpath(QStringLiteral("b"));
        QDir(root.path()).mkpath(QStringLiteral("empty"));
        glyph(QStringLiteral("a/one.bmp"));
        glyph(QStringLiteral("a/two.bmp"));
        glyph(QStringLiteral("b/three.bmp"));
    }

    void glyph(const QString &name) const {
        BmpWriter::write(root.filePath(name), BmpWriter::filled(16, 16, Qt::red), 24);
    }

    // Joins plain text and keeps the slash as given: "a/" gives root/a/, "a" gives root/a and ""
    // gives root/. The tests compare paths as text, so that slash matters.
    QString dir(const QString &name) const { return root.path() + u'/' + name; }
};

// Works in another folder for as long as it lives, and goes back also when a check fails.
struct WorkingFolder {
    // Initialised before the constructor's body runs, so it holds the folder from before the
    // change.
    const QString saved = QDir::currentPath();
    explicit WorkingFolder(const QString &dir) { QDir::setCurrent(dir); }
    ~WorkingFolder() { QDir::setCurrent(saved); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;
};

struct Window : ProgramWindows {

    // Sets the folder before showing the window, so the first showing already works from dir. A
    // chooser may open in here, so a test that expects one sets up its answer before calling this.
    void showOn(const QString &dir) {
        probe().setGlyphDir(dir);
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm.get()));
        QVERIFY(waitForBoard(*fm));
    }

    QStringList items() const {
        QStringList list;
        for (int i = 0; i < MainWindowProbe(*fm).edtDir()->count(); ++i)
            list << MainWindowProbe(*fm).edtDir()->itemText(i);
        return list;
    }
};

} // namespace

// Each test builds its own folders and window, so none depends on what another left behind. A slot
// ending in _data supplies the rows for the test of the same name.
class TestNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upToParentWithBitmaps() {
        Folders f;
        Window w;
        w.showOn(f.dir("a/"));
        // Only the glyph folder moves down to a/sub/, so the button has to lead from there back to
        // a/, whose two bitmaps make the chooser unnecessary.
        w.probe().setGlyphDir(f.dir("a/sub/"));
        ModalWatcher watcher;
        QTest::mouseClick(w.probe().btnDirUp(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(watcher.seen().isEmpty());
        // The four values are the glyph folder, the board's files, the field's text and the top
        // entry of its list. The extra parentheses keep the macro from splitting the braces at
        // their commas.
        QCOMPARE(shownFolder(*w.fm),
                 (ShownFolder{f.dir("a/"), {"one.bmp", "two.bmp"}, f.dir("a/"), f.dir("a/")}));
    }

    // The parent of b/ is the root, which holds folders but no bitmaps itself, so the button falls
    // back on the chooser.
    void upToParentWithoutBitmapsKeepsEverything() {
        Folders f;
        Window w;
        w.showOn(f.dir("b/"));
        w.probe().edtDir()->AddEntry(f.dir("b/"));
        w.probe().edtDir()->setEditText(f.dir("b/"));
        // Taken after the field has been prepared and before the click, so the comparison at the
        // end shows any entry added, removed or moved.
        const QStringList items = w.items();
        ModalWatcher watcher; // cancels the chooser
        QTest::mouseClick(w.probe().btnDirUp(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.probe().GlyphDir(), f.dir("b/"));
        QCOMPARE(w.probe().FileList(), QStringList{"three.bmp"});
        QCOMPARE(w.probe().edtDir()->currentText(), f.dir("b/"));
        QCOMPARE(w.items(), items);
    }

    void closeUpTakesTheSelectedEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("glyphDir");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("fieldText");

        // Entries are folder names below the test's root; "*" stands for no selection.
        QTest::newRow("folder with bitmaps") << "b/"
                                             << "b/" << QStringList{"three.bmp"} << "b/";
        // Cancelling keeps the board's files and the field's text, yet the glyph folder has
        // already become the selected entry.
        QTest::newRow("folder without bitmaps, chooser cancelled")
            << "empty/"
            << "empty/" << QStringList{"one.bmp", "two.bmp"} << "typed";
        QTest::newRow("no entry selected") << "*"
                                           << "" << QStringList{"one.bmp", "two.bmp"} << "typed";
    }

    void closeUpTakesTheSelectedEntry() {
        QFETCH(QString, entry);
        QFETCH(QString, glyphDir);
        QFETCH(QStringList, files);
        QFETCH(QString, fieldText);

        Folders f;
        Window w;
        // The working folder holds no bitmaps, so an empty folder finds none either.
        const WorkingFolder cwd(f.dir("empty"));
        w.showOn(f.dir("a/"));
        w.probe().edtDir()->AddEntry(f.dir("empty/"));
        w.probe().edtDir()->AddEntry(f.dir("b/"));
        if (entry == "*") {
            w.probe().edtDir()->setCurrentIndex(-1);
        } else {
            w.probe().edtDir()->setCurrentIndex(w.items().indexOf(f.dir(entry)));
            // indexOf gives -1 for an entry that is not in the list, which would quietly turn this
            // row into the one without a selection.
            QVERIFY(w.probe().edtDir()->currentIndex() >= 0);
        }
        // Set after the index, because selecting an entry replaces the text of an editable combo
        // box. "typed" differs from every entry, so it shows whether the field was written to.
        w.probe().edtDir()->setEditText(fieldText == "typed" ? QStringLiteral("typed")
                                                             : f.dir(entry));

        ModalWatcher watcher; // cancels the chooser
        w.probe().edtDirCloseUp();
        QVERIFY(waitForBoard(*w.fm));

        // An empty glyphDir means that the glyph folder itself is empty; f.dir("") would give the
        // root with a slash instead.
        QCOMPARE(w.probe().GlyphDir(), glyphDir.isEmpty() ? QString() : f.dir(glyphDir));
        QCOMPARE(w.probe().FileList(), files);
        QCOMPARE(w.probe().edtDir()->currentText(),
                 fieldText == "typed" ? QStringLiteral("typed") : f.dir(fieldText));
    }

    void startWithoutBitmapsOpensTheChooser_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("atDocuments");
        QTest::newRow("folder with bitmaps") << "a/" << false << false;
        // A stored folder that exists is where the chooser starts, even without bitmaps; one that
        // is gone gives way to the documents folder.
        QTest::newRow("folder without bitmaps") << "empty/" << true << false;
        QTest::newRow("folder gone") << "gone/" << true << true;
    }

    void startWithoutBitmapsOpensTheChooser() {
        QFETCH(QString, stored);
        QFETCH(bool, chooser);
        QFETCH(bool, atDocuments);
        Folders f;
        Window w;
        ModalWatcher watcher;
        QString startField;
        // Has to come before showOn, during which the chooser opens. std::nullopt cancels it, and
        // startField receives the folder it started at.
        answerChooser(watcher, w.chooser.get(), std::nullopt, &startField);
        w.showOn(f.dir(stored));
        // Also guards the access to seen()[0] below, as a failed comparison leaves the test here.
        QCOMPARE(watcher.seen().size(), chooser ? 1 : 0);
        if (!chooser) {
            QCOMPARE(w.probe().FileList().size(), 2);
            return;
        }
        QCOMPARE(watcher.seen()[0].title, QStringLiteral("Select Directory"));
        QCOMPARE(startField, atDocuments ? GetSpecialFolderPath(Csidl::Personal) : f.dir(stored));
        // Cancelled: an empty board, the stored folder kept.
        QVERIFY(w.probe().FileList().isEmpty());
        QCOMPARE(w.probe().GlyphDir(), f.dir(stored));
    }

    void upThenConfirmFolderWithoutBitmaps() {
        Folders f;
        Window w;
        w.showOn(f.dir("b/"));
        ModalWatcher watcher;
        // Given without a closing slash, while the field and its list are expected to show the
        // folder with one.
        answerChooser(watcher, w.chooser.get(), f.dir("empty"));
        QTest::mouseClick(w.probe().btnDirUp(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        // Just one box: confirming a second folder without bitmaps does not open the chooser
        // again.
        QCOMPARE(watcher.seen().size(), 1);
        // The folder before comes back; the field shows the chosen one, on top of its list.
        QCOMPARE(shownFolder(*w.fm),
                 (ShownFolder{f.dir("b/"), {"three.bmp"}, f.dir("empty/"), f.dir("empty/")}));
    }

    void upThenConfirmFolderWithBitmaps() {
        Folders f;
        Window w;
        w.showOn(f.dir("b/"));
        ModalWatcher watcher;
        QString startField;
        answerChooser(watcher, w.chooser.get(), f.dir("a"), &startField);
        QTest::mouseClick(w.probe().btnDirUp(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(startField, f.dir("")); // the chooser starts at the parent
        QCOMPARE(shownFolder(*w.fm),
                 (ShownFolder{f.dir("a/"), {"one.bmp", "two.bmp"}, f.dir("a/"), f.dir("a/")}));
    }

    // Differs from going up and confirming such a folder: there the glyph folder returns to the
    // one before, here it becomes the chosen one.
    void closeUpThenConfirmFolderWithoutBitmaps() {
        Folders f;
        Window w;
        const WorkingFolder cwd(f.dir("empty"));
        w.showOn(f.dir("a/"));
        w.probe().edtDir()->AddEntry(f.dir("empty/"));
        // Index 0 has to be the empty/ entry just added; with a/, which holds bitmaps, no chooser
        // would open.
        w.probe().edtDir()->setCurrentIndex(0);
        w.probe().edtDir()->setEditText(QStringLiteral("shown"));
        ModalWatcher watcher;
        answerChooser(watcher, w.chooser.get(), f.dir("a/sub"));
        w.probe().edtDirCloseUp();
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(watcher.seen().size(), 1);
        // The board stays; the chosen folder is the glyph folder and tops the list, while
        // the field gets back what it showed.
        QCOMPARE(shownFolder(*w.fm),
                 (ShownFolder{f.dir("a/sub/"), {"one.bmp", "two.bmp"}, "shown", f.dir("a/sub/")}));
    }

    // An empty list leaves the glyph folder alone, whereas a list with entries but no selection
    // empties it, as the "no entry selected" row shows.
    void closeUpWithoutEntriesDoesNothing() {
        Folders f;
        Window w;
        w.showOn(f.dir("a/"));
        w.probe().edtDir()->clear();
        // Set after clear(), which empties the field's text along with the list.
        w.probe().edtDir()->setEditText(QStringLiteral("typed"));
        w.probe().edtDirCloseUp();
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.probe().GlyphDir(), f.dir("a/"));
        QCOMPARE(w.probe().edtDir()->currentText(), QStringLiteral("typed"));
    }
};

// Supplies the program's main, which runs the tests. The moc file is included after it because a
// class with Q_OBJECT defined in a .cpp file needs its generated code there.
MOSAIKON_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
