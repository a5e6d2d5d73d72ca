// The chooser behind btnDir: the folder confirmed there becomes the glyph folder.
#include "app/MosaikonMain.h"
#include "controls/HListBox.h"
#include "dialogs/ShellDirDlg.h"
#include "platform/BitBtn.h"
#include "platform/SpeedButton.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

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

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<ProgramWindows> windows;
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
    QCOMPARE(fm->FileList, QStringList{QStringLiteral("old.bmp")});
}

void TestChooseFolder::cleanup() {
    windows.reset();
    tmp.reset();
}

void TestChooseFolder::btnDirTakesTheConfirmedFolder_data() {
    QTest::addColumn<QString>("answer"); // the text confirmed; "cancel": the chooser cancelled
    QTest::addColumn<QString>("glyphDir");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("folder with bitmaps") << "<tmp>/glyphs"
                                         << "<tmp>/glyphs/" << QStringList{"one.bmp", "two.bmp"};
    QTest::newRow("trailing delimiter kept single")
        << "<tmp>/glyphs/"
        << "<tmp>/glyphs/" << QStringList{"one.bmp", "two.bmp"};
    // The folder is taken, the board keeps what it showed.
    QTest::newRow("folder without bitmaps") << "<tmp>/empty"
                                            << "<tmp>/empty/" << QStringList{"old.bmp"};
    QTest::newRow("empty field") << ""
                                 << "/" << QStringList{"old.bmp"};
    QTest::newRow("cancelled") << "cancel"
                               << "<tmp>/start/" << QStringList{"old.bmp"};
}

void TestChooseFolder::btnDirTakesTheConfirmedFolder() {
    QFETCH(QString, answer);
    QFETCH(QString, glyphDir);
    QFETCH(QStringList, files);
    answer.replace(QStringLiteral("<tmp>"), tmp->path());
    glyphDir.replace(QStringLiteral("<tmp>"), tmp->path());
    const QString startDir = fm->GlyphDir;
    const int remembered = fm->edtDir->count();

    ModalWatcher watcher;
    QString startField;
    answerChooser(watcher, chooser,
                  answer == QLatin1String("cancel") ? std::nullopt : std::optional(answer),
                  &startField);
    QTest::mouseClick(fm->btnDir, Qt::LeftButton);
    QVERIFY(waitForBoard(*fm));
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Select Directory"));
    QCOMPARE(startField, startDir);
    QCOMPARE(fm->GlyphDir, glyphDir);
    QCOMPARE(fm->FileList, files);
    if (answer == QLatin1String("cancel")) {
        QCOMPARE(fm->edtDir->count(), remembered);
        return;
    }
    QCOMPARE(shownFolder(*fm), (ShownFolder{glyphDir, files, glyphDir, glyphDir}));
    QCOMPARE(chooser->cbxSelectedDir->findText(answer), 1);
}

void TestChooseFolder::formShowReadsTheRememberedFolders() {
    QCOMPARE(chooser->IniName, fm->IniName);
    QCOMPARE(chooser->IniSection, QStringLiteral("Directories"));
    QCOMPARE(chooser->cbxSelectedDir->count(), 1);
    QCOMPARE(chooser->cbxSelectedDir->itemText(0), QStringLiteral("/remembered"));
    QVERIFY(chooser->cbxFiles->isChecked());
}

MOSAIKON_TEST_MAIN(TestChooseFolder)
#include "tst_choosefolder.moc"
