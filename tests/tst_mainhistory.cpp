// The folder field of the main window remembers the folders typed into it, in [History].
#include "app/MosaikonMain.h"
#include "support/BmpWriter.h"
#include "support/MainWindowProbe.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The three ways out differ in where the focus is when the window goes. Tab and a click on btnQuit
// take it from the folder field first, while close() is called with the focus still in the field.
enum class Quit { TabThenQuitButton, QuitButton, CloseBox };

} // namespace

// Types a folder into a live main window, leaves it in one of three ways, then checks both the
// [History] lines on disk and the list that a second window loads from them. init() rewrites the
// settings file before each row, so no row sees a folder that another one stored.
class TestMainHistory : public QObject {
    Q_OBJECT

private:
    // A folder with a bitmap, so that no chooser opens at start.
    QTemporaryDir glyphs;
    // Built from glyphs, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    const QString glyphFolder = glyphs.path() + u'/';

    static QString iniPath() { return programIniPath(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(BmpWriter::write(glyphFolder + u"save.bmp"_qs,
                                 BmpWriter::filled(32, 16, Qt::darkCyan)));
    }

    void init() {
        QDir().mkpath(QFileInfo(iniPath()).path());
        QVERIFY(writeLines(iniPath(), {u"[Config]"_qs, u"Path="_qs + glyphFolder, u"[History]"_qs,
                                       u"History0=/earlier/"_qs}));
    }

    void typedFolderIsRemembered_data() {
        QTest::addColumn<Quit>("quit");
        QTest::addColumn<QStringList>("history");

        const QStringList kept{u"[History]"_qs, u"History0=/earlier/"_qs};
        const QStringList typed{u"[History]"_qs, u"History0=/typed/folder"_qs,
                                u"History1=/earlier/"_qs};
        QTest::newRow("Tab, then btnQuit") << Quit::TabThenQuitButton << typed;
        QTest::newRow("btnQuit takes the focus first") << Quit::QuitButton << typed;
        QTest::newRow("close box right after typing") << Quit::CloseBox << kept;
    }

    void typedFolderIsRemembered() {
        QFETCH(Quit, quit);
        QFETCH(QStringList, history);

        ModalWatcher watcher;
        {
            // The window lives in an inner block because it saves its settings when it is
            // destroyed, and the file is read right after the block.
            auto w = std::make_unique<TfmMain>();
            QCOMPARE(MainWindowProbe(*w).edtDir()->MaxItems(), 15);
            // The one entry is /earlier/ from the file. The folder from Path= is shown as the text
            // without being an entry of the list.
            QCOMPARE(MainWindowProbe(*w).edtDir()->count(), 1);
            QCOMPARE(MainWindowProbe(*w).edtDir()->currentText(), glyphFolder);
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            MainWindowProbe(*w).edtDir()->setFocus(Qt::MouseFocusReason);
            // With the old text selected, the typed characters replace glyphFolder instead of
            // being added to it.
            MainWindowProbe(*w).edtDir()->lineEdit()->selectAll();
            QTest::keyClicks(MainWindowProbe(*w).edtDir(), u"/typed/folder"_qs);

            switch (quit) {
            case Quit::TabThenQuitButton:
                QTest::keyClick(MainWindowProbe(*w).edtDir(), Qt::Key_Tab);
                QVERIFY(!MainWindowProbe(*w).edtDir()->hasFocus());
                QTest::mouseClick(MainWindowProbe(*w).btnQuit(), Qt::LeftButton);
                break;
            case Quit::QuitButton:
                QTest::mouseClick(MainWindowProbe(*w).btnQuit(), Qt::LeftButton);
                break;
            case Quit::CloseBox:
                w->close();
                break;
            }
            QTRY_VERIFY(!w->isVisible());
        }
        QVERIFY(watcher.seen().isEmpty());

        const QStringList lines = readLines(iniPath());
        const qsizetype at = lines.indexOf(u"[History]"_qs);
        QVERIFY(at >= 0);
        QCOMPARE(lines.mid(at, history.size()), history);

        // The next start offers the same folders in the same order.
        TfmMain again;
        QStringList items;
        for (int i = 0; i < MainWindowProbe(again).edtDir()->count(); ++i)
            items << MainWindowProbe(again).edtDir()->itemText(i);
        QStringList expected;
        // mid(1) skips the section header, and section() takes what follows the first equals sign:
        // "History0=/typed/folder" gives "/typed/folder".
        for (const QString &line : history.mid(1))
            expected << line.section(u'=', 1);
        QCOMPARE(items, expected);
        // Typing alone does not change the current folder, so Path= still names the folder with
        // the bitmap.
        QCOMPARE(MainWindowProbe(again).edtDir()->currentText(), glyphFolder);
    }
};

MOSAIKON_TEST_MAIN(TestMainHistory)
#include "tst_mainhistory.moc"
