// The check's window beside the board: opened from the board's menu, checking the folder
// again when it is read again, and leading from a finding to its glyph.
#include "app/BoardExtras.h"
#include "app/GlyphMark.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "dialogs/GlyphCheckWindow.h"
#include "support/BmpWriter.h"
#include "support/BoardWindow.h"
#include "support/GlyphFiles.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

bool writeGoodGlyph(const QString &path) {
    QImage glyph = BmpWriter::filled(16, 16, Qt::white);
    glyph.setPixel(8, 8, qRgb(0, 0, 0));
    return BmpWriter::write(path, glyph, 24);
}

QStringList rowsOf(const TGlyphCheckWindow &window) {
    const auto *list = window.findChild<QTreeWidget *>(QStringLiteral("findings"));
    QStringList rows;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            if (!item->text(c).isEmpty())
                cells << item->text(c);
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// Opens the check's window from the board's menu, at a point of the board's contents where
// no button is.
TGlyphCheckWindow *openCheck(const BoardWindow &w, QPoint besideButtons) {
    if (!PopupMenu(QStringLiteral("Check glyphs …"))
             .openOn(w.fm->scrollBox()->contents(), besideButtons))
        return nullptr;
    auto *window = w.fm->findChild<TGlyphCheckWindow *>();
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

} // namespace

class TestGlyphCheckWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The list follows the folder while the window is open: after a change the board
    // follows, and after "Refresh view".
    void checksAgainWhenTheFolderIsReadAgain_data() {
        QTest::addColumn<bool>("follow");
        QTest::newRow("followed change") << true;
        QTest::newRow("Refresh view") << false;
    }

    void checksAgainWhenTheFolderIsReadAgain() {
        QFETCH(bool, follow);
        BoardWindow w(follow ? QStringList{"[Board]", "Follow=1"} : QStringList{});
        // More glyphs than the board shows at once.
        constexpr int Count = 300;
        for (int i = 0; i < Count; ++i)
            QVERIFY(writeGoodGlyph(w.file(QStringLiteral("g%1.bmp").arg(i, 3, 10, QChar(u'0')))));
        auto *extras = w.fm->findChild<BoardExtras *>();
        QSignalSpy watching(extras, &BoardExtras::followingFolder);
        w.show();
        if (follow)
            QTRY_VERIFY(!watching.isEmpty());

        // Between the first two columns.
        TGlyphCheckWindow *window = openCheck(w, QPoint(33, 33));
        QVERIFY(window);
        QVERIFY(!window->isModal());
        QTRY_COMPARE(rowsOf(*window), QStringList{"Keine Befunde."});

        QVERIFY(writeBrokenGlyph(w.file(QStringLiteral("g250.bmp"))));
        if (!follow)
            w.fm->updateButton()->click();
        QTRY_COMPARE(rowsOf(*window),
                     QStringList{"g250.bmp | not readable | Bitmap ist ungültig."});
        QVERIFY(!window->isChecking());

        // A double click on the finding scrolls the board to the glyph and marks it.
        const GraphicSpeedButton *button = w.button(250);
        QVERIFY(button);
        QWidget *view = w.fm->scrollBox()->viewport();
        const auto inView = [&] {
            return view->rect().contains(w.board()->mapTo(view, button->geometry().bottomRight()));
        };
        QVERIFY(!inView());
        auto *list = window->findChild<QTreeWidget *>(QStringLiteral("findings"));
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QSignalSpy chosen(window, &TGlyphCheckWindow::glyphChosen);
        // A double click, as a person's: the click that starts it first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(chosen.size(), 1);
        QVERIFY(inView());
        auto *mark = w.board()->findChild<GlyphMark *>();
        QVERIFY(mark);
        QVERIFY(mark->isVisible());
        constexpr int m = GlyphMark::Width;
        QCOMPARE(mark->geometry(), button->geometry().adjusted(-m, -m, m, m));
        QTRY_VERIFY(!w.board()->findChild<GlyphMark *>());
    }

    // Another folder taken while the window is open is checked in its place.
    void checksTheFolderTakenNext() {
        BoardWindow w;
        QVERIFY(writeGoodGlyph(w.file(QStringLiteral("a.bmp"))));
        w.show();
        TGlyphCheckWindow *window = openCheck(w, QPoint(300, 200));
        QVERIFY(window);
        QTRY_COMPARE(rowsOf(*window), QStringList{"Keine Befunde."});

        const QTemporaryDir other;
        QVERIFY(writeBrokenGlyph(other.filePath(QStringLiteral("x.bmp"))));
        TfmMain *fm = w.fm.get();
        fm->takeChosenFolder(other.path(), [fm](bool found) {
            if (found)
                fm->BuildBoard();
        });
        QTRY_COMPARE(rowsOf(*window), QStringList{"x.bmp | not readable | Bitmap ist ungültig."});
    }
};

MOSAIKON_TEST_MAIN(TestGlyphCheckWindow)
#include "tst_glyphcheckwindow.moc"
