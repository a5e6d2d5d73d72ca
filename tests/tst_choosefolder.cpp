// The chooser behind btnDir: the folder confirmed there becomes the glyph folder.
#include "app/MosaikonMain.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/HListBox.h"
#include "controls/SpeedButton.h"
#include "dialogs/ShellDirDlg.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ChooserProbe.h"
#include "support/MainWindowProbe.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

// Answers the folder chooser that the main window's button opens, and checks what the window makes
// of the answer. Before each test a temporary tree and a settings file are written, and then the
// windows are built, so that every row starts from the same folder with one bitmap. The answer is
// prepared before the click. Afterwards the glyph folder, the file list and the path copied by a
// glyph button are compared with the row.
class TestChooseFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void btnDirTakesTheConfirmedFolder_data();
    void btnDirTakesTheConfirmedFolder();
    void formShowReadsTheRememberedFolders();

private:
    static QString iniPath() { return programIniPath(); }

    // Declared ahead of the windows, so that the folder outlives them even where cleanup has not
    // run: members are destroyed in reverse order.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<ProgramWindows> windows;
    // Both pointers are borrowed from windows: init sets them, and they dangle once cleanup has
    // reset it.
    TfmMain *fm = nullptr;
    TShellDirDialog *chooser = nullptr;
};

void TestChooseFolder::init() {
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(tmp->filePath(QStringLiteral("start"))));
    QVERIFY(QDir().mkpath(tmp->filePath(QStringLiteral("glyphs"))));
    QVERIFY(QDir().mkpath(tmp->filePath(QStringLiteral("empty"))));
    for (const char *name : {"start/old.bmp", "glyphs/one.bmp", "glyphs/two.bmp"})
        BmpWriter::write(tmp->filePath(QLatin1String(name)), BmpWriter::filled(16, 16, Qt::red),
                         24);
    QVERIFY(QDir().mkpath(QFileInfo(iniPath()).path()));
    // Has to be in place before the windows are made, as the tests expect them to come up with
    // these values. Path ends in a delimiter, as do the glyph folders expected below.
    QVERIFY(writeLines(iniPath(),
                       {QStringLiteral("[Config]"),
                        QStringLiteral("Path=") + tmp->filePath(QStringLiteral("start/")),
                        QStringLiteral("[Directories]"), QStringLiteral("History0=/remembered"),
                        QStringLiteral("Fileview=1")}));
    windows = std::make_unique<ProgramWindows>();
    fm = windows->fm.get();
    chooser = windows->chooser.get();
    fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm));
    QVERIFY(waitForBoard(*fm));
    // The starting point of the rows: old.bmp lies in start/ alone, so seeing it shows that the
    // stored Path was followed.
    QCOMPARE(MainWindowProbe(*fm).FileList(), QStringList{QStringLiteral("old.bmp")});
}

void TestChooseFolder::cleanup() {
    // The windows go first, while the folder they show still exists.
    windows.reset();
    tmp.reset();
}

void TestChooseFolder::btnDirTakesTheConfirmedFolder_data() {
    QTest::addColumn<QString>("answer"); // the text confirmed; "cancel": the chooser cancelled
    QTest::addColumn<QString>("glyphDir");
    QTest::addColumn<QStringList>("files");
    // What a click on the first glyph copies: the file its button shows.
    QTest::addColumn<QString>("copied");
    QTest::newRow("folder with bitmaps")
        << "<tmp>/glyphs"
        << "<tmp>/glyphs/" << QStringList{"one.bmp", "two.bmp"} << "<tmp>/glyphs/one.bmp";
    QTest::newRow("trailing delimiter kept single")
        << "<tmp>/glyphs/"
        << "<tmp>/glyphs/" << QStringList{"one.bmp", "two.bmp"} << "<tmp>/glyphs/one.bmp";
    // The folder is taken, the board keeps what it showed, from where it was found.
    QTest::newRow("folder without bitmaps")
        << "<tmp>/empty"
        << "<tmp>/empty/" << QStringList{"old.bmp"} << "<tmp>/start/old.bmp";
    // The delimiter is added to the empty text as well, which makes the root folder of it; the old
    // file stays on the board.
    QTest::newRow("empty field") << ""
                                 << "/" << QStringList{"old.bmp"} << "<tmp>/start/old.bmp";
    QTest::newRow("cancelled") << "cancel"
                               << "<tmp>/start/" << QStringList{"old.bmp"} << "<tmp>/start/old.bmp";
}

void TestChooseFolder::btnDirTakesTheConfirmedFolder() {
    QFETCH(QString, answer);
    QFETCH(QString, glyphDir);
    QFETCH(QStringList, files);
    QFETCH(QString, copied);
    answer.replace(QStringLiteral("<tmp>"), tmp->path());
    glyphDir.replace(QStringLiteral("<tmp>"), tmp->path());
    copied.replace(QStringLiteral("<tmp>"), tmp->path());
    const QString startDir = MainWindowProbe(*fm).GlyphDir();
    const int remembered = MainWindowProbe(*fm).edtDir()->count();

    ModalWatcher watcher;
    QString startField;
    // No value stands for cancelling, which an empty text could not, as that is an answer of its
    // own. The text the chooser's field starts with comes back in startField.
    answerChooser(watcher, chooser,
                  answer == QLatin1String("cancel") ? std::nullopt : std::optional(answer),
                  &startField);
    QTest::mouseClick(MainWindowProbe(*fm).btnDir(), Qt::LeftButton);
    QVERIFY(waitForBoard(*fm));
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Select Directory"));
    QCOMPARE(startField, startDir);
    QCOMPARE(MainWindowProbe(*fm).GlyphDir(), glyphDir);
    QCOMPARE(MainWindowProbe(*fm).FileList(), files);

    // Built anew at another size, the board still shows those files, and a click copies
    // the path of the one its button shows.
    fm->resize(fm->width() + 62, fm->height());
    QVERIFY(waitForBoard(*fm));
    GraphicSpeedButton *first = MainWindowProbe(*fm).ButtonGrid()[0][0];
    QVERIFY(first->hasGlyph());
    MainWindowProbe(*fm).SpeedButtonClick(first);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Still the one dialog: neither the new size nor the click on a glyph opened another.
    QCOMPARE(watcher.seen().size(), 1);

    // Cancelling must leave the list of folders as long as it was before the click.
    if (answer == QLatin1String("cancel")) {
        QCOMPARE(MainWindowProbe(*fm).edtDir()->count(), remembered);
        return;
    }
    QCOMPARE(shownFolder(*fm), (ShownFolder{glyphDir, files, glyphDir, glyphDir}));
    // The chooser keeps the text as it was confirmed, without a delimiter added. Index 1 puts it
    // behind the entry at the top.
    QCOMPARE(ChooserProbe(*chooser).cbxSelectedDir()->findText(answer), 1);
}

void TestChooseFolder::formShowReadsTheRememberedFolders() {
    // Nothing has clicked btnDir here, so the chooser has its list and its check box from what
    // init did alone.
    const ChooserProbe probe(*chooser);
    QCOMPARE(probe.IniName(), MainWindowProbe(*fm).IniName());
    QCOMPARE(probe.IniSection(), QStringLiteral("Directories"));
    QCOMPARE(probe.cbxSelectedDir()->count(), 1);
    QCOMPARE(probe.cbxSelectedDir()->itemText(0), QStringLiteral("/remembered"));
    // Follows from Fileview=1 in the settings.
    QVERIFY(probe.cbxFiles()->isChecked());
}

MOSAIKON_TEST_MAIN(TestChooseFolder)
#include "tst_choosefolder.moc"
