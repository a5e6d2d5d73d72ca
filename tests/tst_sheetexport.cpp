// "Export sheet …": the board's contact sheet, written to the file named, on the board's
// background, with each look as the board's own buttons show it; and the dialog that names
// the file.
#include "app/BoardBackground.h"
#include "app/BoardSheet.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "dialogs/SheetFileDialog.h"
#include "glyphs/ContactSheet.h"
#include "support/BmpWriter.h"
#include "support/BoardWindow.h"
#include "support/ModalWatcher.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/ScrollBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

class TestSheetExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheBoardsSheet() {
        BoardWindow w({"[Board]", "Background=Dark"});
        for (int i = 0; i < 3; ++i)
            QVERIFY(BmpWriter::write(
                w.file(QStringLiteral("g%1.bmp").arg(i)),
                BmpWriter::strip(2, 16, 16,
                                 [i](int image, int x, int y) {
                                     return x > 3 && y > 3 && x < 12 && y < 12
                                                ? QColor::fromHsv(i * 90 + image * 30, 255, 200)
                                                : QColor(Qt::white);
                                 }),
                24));
        w.show();
        const QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("set.png"));
        QString askedIn;
        qsizetype askedFor = 0;
        w.fm->findChild<BoardSheet *>()->setSheetFileQuestion(
            [&](QWidget *, const QString &folder, qsizetype count) {
                askedIn = folder;
                askedFor = count;
                return path;
            });
        QVERIFY(PopupMenu(QStringLiteral("Export sheet …"))
                    .openOn(w.probe().sbxGlyphs()->contents(), QPoint(300, 200)));
        QCOMPARE(askedIn, w.folder());
        QCOMPARE(askedFor, 3);
        QImage sheet;
        QTRY_VERIFY(sheet.load(path));
        QCOMPARE(sheet.size(), ContactSheet::sizeFor(3));
        sheet = sheet.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(sheet.pixel(1, 1), BoardBackground::DarkColour);

        // The up look at 1x is the board button's own picture, on the board's background.
        for (int n = 0; n < 3; ++n) {
            const QPixmap own = w.board()->picture(w.button(n));
            QImage expected(own.size(), QImage::Format_RGB32);
            expected.fill(QColor(BoardBackground::DarkColour));
            QPainter(&expected).drawPixmap(0, 0, own);
            QCOMPARE(sheet.copy(ContactSheet::lookRect(n, 0, 1)), expected);
        }
    }

    // The dialog adds the suffix to a name typed without it, and asks before it replaces any
    // file the sheet is written to, a page among them.
    void dialogNamesTheSheetsFiles_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");            // glyphs on the sheet
        QTest::addColumn<QStringList>("existing"); // files in the folder before
        QTest::addColumn<bool>("replace");         // the answer to a question
        QTest::addColumn<QString>("question");     // empty: none is asked
        QTest::addColumn<QString>("chosen");       // empty: cancelled
        const QString one = "set.png already exists.\nDo you want to replace it?";
        QTest::newRow("new name") << "set" << 3 << QStringList{} << true << ""
                                  << "set.png";
        QTest::newRow("typed without the suffix, replaced")
            << "set" << 3 << QStringList{"set.png"} << true << one << "set.png";
        QTest::newRow("typed without the suffix, kept")
            << "set" << 3 << QStringList{"set.png"} << false << one << "";
        QTest::newRow("typed with the suffix")
            << "set.png" << 3 << QStringList{"set.png"} << true << one << "set.png";
        QTest::newRow("another suffix") << "set.v2" << 3 << QStringList{"set.v2"} << true << ""
                                        << "set.v2.png";
        // Pages are written in place of set.png, which is no question.
        QTest::newRow("pages, one there")
            << "set" << 2 * ContactSheet::PageRows << QStringList{"set.png", "set-002.png"} << true
            << "set-002.png already exists.\nDo you want to replace it?"
            << "set.png";
        QTest::newRow("pages, several there")
            << "set" << 3 * ContactSheet::PageRows
            << QStringList{"set-001.png", "set-002.png", "set-003.png"} << false
            << "set-001.png and 2 more already exist.\nDo you want to replace them?"
            << "";
    }

    void dialogNamesTheSheetsFiles() {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QStringList, existing);
        QFETCH(bool, replace);
        QFETCH(QString, question);
        QFETCH(QString, chosen);
        const QTemporaryDir dir;
        for (const QString &name : existing)
            QVERIFY(writeLines(dir.filePath(name), {QStringLiteral("kept")}));

        ModalWatcher watcher;
        QString opened;
        QString asked;
        // A file dialog shown before its name field takes the keys is answered again.
        watcher.setAnswer(
            [&](QWidget *dialog) {
                if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                    asked = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                } else if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                    opened = files->directory().absolutePath();
                    if (!asked.isEmpty() && !replace) {
                        files->reject(); // kept: the user gives up
                        return;
                    }
                    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    QVERIFY(name);
                    name->setText(typed);
                    QTest::keyClick(name, Qt::Key_Return);
                }
            },
            ModalWatcher::Answering::UntilGone);
        const QString result = SheetFileDialog::ask(nullptr, dir.path(), count);

        QCOMPARE(opened, dir.path());
        QCOMPARE(asked, question);
        QCOMPARE(result, chosen.isEmpty() ? QString() : dir.filePath(chosen));
        // The dialog writes nothing itself.
        for (const QString &name : existing)
            QCOMPARE(readLines(dir.filePath(name)), QStringList{QStringLiteral("kept")});
    }
};

MOSAIKON_TEST_MAIN(TestSheetExport)
#include "tst_sheetexport.moc"
