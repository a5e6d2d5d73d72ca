// "Export sheet …": the board's contact sheet, written to the file named, on the board's
// background, with each look as the board's own buttons show it.
#include "app/BoardBackground.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "glyphs/ContactSheet.h"
#include "support/BmpWriter.h"
#include "support/BoardWindow.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "widgets/ScrollBox.h"

#include <QFileDialog>
#include <QPainter>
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
        const QString path = out.filePath(QStringLiteral("set")); // the suffix is added
        w.dialogs.setAnswer([&path](QWidget *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                files->selectFile(path);
                QMetaObject::invokeMethod(files, &QDialog::accept);
            }
        });
        QVERIFY(PopupMenu(QStringLiteral("Export sheet …"))
                    .openOn(w.fm->scrollBox()->contents(), QPoint(300, 200)));
        QImage sheet;
        QTRY_VERIFY(sheet.load(path + QStringLiteral(".png")));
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
};

MOSAIKON_TEST_MAIN(TestSheetExport)
#include "tst_sheetexport.moc"
