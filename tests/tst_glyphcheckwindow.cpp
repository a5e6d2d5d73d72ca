// The check's window beside the board: opened from the board's menu, checking the folder
// again when it is read again, and leading from a finding to its glyph.
#include "app/FolderFollow.h"
#include "app/GlyphMark.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "dialogs/GlyphCheckWindow.h"
#include "dialogs/PlaceBeside.h"
#include "support/BmpWriter.h"
#include "support/BoardWindow.h"
#include "support/GlyphFiles.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>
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
             .openOn(w.probe().sbxGlyphs()->contents(), besideButtons))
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
        auto *follower = w.fm->findChild<FolderFollow *>();
        QSignalSpy watching(follower, &FolderFollow::followingFolder);
        w.show();
        if (follow)
            QTRY_VERIFY(!watching.isEmpty());

        // Between the first two columns.
        TGlyphCheckWindow *window = openCheck(w, QPoint(33, 33));
        QVERIFY(window);
        QVERIFY(!window->isModal());
        QTRY_COMPARE(rowsOf(*window), QStringList{"Keine Befunde."});
        const auto *progress = window->findChild<QLabel *>(QStringLiteral("progress"));
        QVERIFY(progress);
        QCOMPARE(progress->text(), QStringLiteral("300 files checked, 0 findings"));

        QVERIFY(writeBrokenGlyph(w.file(QStringLiteral("g250.bmp"))));
        if (!follow)
            w.probe().btnUpdate()->click();
        QTRY_COMPARE(rowsOf(*window),
                     QStringList{"g250.bmp | not readable | Bitmap ist ungültig."});
        // Counts of one read as one.
        QCOMPARE(progress->text(), QStringLiteral("300 files checked, 1 finding"));

        // A double click on the finding scrolls the board to the glyph and marks it.
        const GraphicSpeedButton *button = w.button(250);
        QVERIFY(button);
        QWidget *view = w.probe().sbxGlyphs()->viewport();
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
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("status"))->text(), QString());
        auto *mark = w.board()->findChild<GlyphMark *>();
        QVERIFY(mark);
        QVERIFY(mark->isVisible());
        constexpr int m = GlyphMark::Width;
        QCOMPARE(mark->geometry(), button->geometry().adjusted(-m, -m, m, m));
        QTRY_VERIFY(!w.board()->findChild<GlyphMark *>());
    }

    // A finding for a file the board shows no button of (the board ends at the first file it
    // cannot read) says so in the status line; each cell's whole text is in its tool tip,
    // where a file's name is never read as markup.
    void findingOffTheBoard() {
        BoardWindow w;
        QVERIFY(writeBrokenGlyph(w.file(QStringLiteral("a.bmp"))));
        const QString name = QStringLiteral("b<i>.bmp");
        QVERIFY(BmpWriter::write(w.file(name), BmpWriter::filled(16, 16, Qt::blue), 24));
        w.show();
        TGlyphCheckWindow *window = openCheck(w, QPoint(300, 200));
        QVERIFY(window);
        auto *list = window->findChild<QTreeWidget *>(QStringLiteral("findings"));
        QTRY_COMPARE(list->topLevelItemCount(), 2);
        QTreeWidgetItem *item = list->topLevelItem(1);
        QCOMPARE(item->text(0), name);
        QVERIFY(!w.button(1));

        const auto tipOf = [&](int column) {
            const QRect cell = list->visualRect(list->model()->index(1, column));
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible()
                       ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                       : QString();
        };
        for (int column : {0, 2})
            QTRY_COMPARE(tipOf(column), item->text(column));

        auto *status = window->findChild<QLabel *>(QStringLiteral("status"));
        QVERIFY(status);
        const QRect row = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(status->text(), name + QStringLiteral(" is not on the board."));
        QCOMPARE(status->textFormat(), Qt::PlainText);
        // A check begun anew begins with an empty status line.
        w.probe().btnUpdate()->click();
        QTRY_COMPARE(status->text(), QString());
    }

    // Opened from the board's menu, the window lies wholly on the main window's screen, and
    // beside the main window where there is room, at the left or the right edge of it.
    void opensBesideTheWindow_data() {
        QTest::addColumn<bool>("atLeft"); // the main window at the screen's left edge
        QTest::newRow("main window at the left") << true;
        QTest::newRow("main window at the right") << false;
    }

    void opensBesideTheWindow() {
        QFETCH(bool, atLeft);
        BoardWindow w;
        QVERIFY(writeGoodGlyph(w.file(QStringLiteral("a.bmp"))));
        w.show();
        const QRect area = w.fm->screen()->availableGeometry();
        const QRect main = w.fm->frameGeometry();
        w.fm->move(atLeft ? area.left() : area.right() + 1 - main.width(), area.top());
        QTRY_COMPARE(w.fm->frameGeometry().topLeft().x(),
                     atLeft ? area.left() : area.right() + 1 - main.width());
        TGlyphCheckWindow *window = openCheck(w, QPoint(300, 200));
        QVERIFY(window);
        const QRect beside = window->frameGeometry();
        QVERIFY2(area.contains(beside), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(beside.x())
                                                       .arg(beside.y())
                                                       .arg(beside.width())
                                                       .arg(beside.height())));
        QVERIFY(!beside.intersects(w.fm->frameGeometry()));
    }

    // Where the window goes beside the main window's frame on a screen of 1280 x 800.
    void placeBeside_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("place");
        const QSize check(730, 350);
        QTest::newRow("room at the right")
            << QRect(0, 100, 500, 480) << check << QRect(508, 100, 730, 350);
        QTest::newRow("at the right, kept level")
            << QRect(0, 600, 500, 150) << check << QRect(508, 450, 730, 350);
        QTest::newRow("room at the left only")
            << QRect(740, 0, 540, 480) << check << QRect(2, 0, 730, 350);
        QTest::newRow("room below only")
            << QRect(365, 0, 550, 440) << check << QRect(365, 448, 730, 350);
        QTest::newRow("room above only")
            << QRect(365, 360, 550, 440) << check << QRect(365, 2, 730, 350);
        // Centred on a small screen: the widest side, the window as narrow as it fits.
        QTest::newRow("no room: shrunk at the right")
            << QRect(360, 150, 550, 500) << check << QRect(918, 150, 362, 350);
        QTest::newRow("no room even shrunk: at the screen's edge")
            << QRect(100, 0, 1100, 800) << check << QRect(0, 0, 730, 350);
        QTest::newRow("larger than the screen")
            << QRect(0, 0, 100, 100) << QSize(2000, 1000) << QRect(108, 0, 1172, 800);
    }

    void placeBeside() {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QRect, place);
        const QRect screen(0, 0, 1280, 800);
        const QRect r = besideRect(owner, size, QSize(300, 200), screen);
        QCOMPARE(r, place);
        QVERIFY(screen.contains(r));
    }

    // Another folder taken while the window is open is checked in its place.
    void checksTheFolderTakenNext() {
        BoardWindow w;
        QVERIFY(writeGoodGlyph(w.file(QStringLiteral("a.bmp"))));
        w.show();
        TGlyphCheckWindow *window = openCheck(w, QPoint(300, 200));
        QVERIFY(window);
        QTRY_COMPARE(rowsOf(*window), QStringList{"Keine Befunde."});
        const auto *progress = window->findChild<QLabel *>(QStringLiteral("progress"));
        QVERIFY(progress);
        QCOMPARE(progress->text(), QStringLiteral("1 file checked, 0 findings"));

        const QTemporaryDir other;
        QVERIFY(writeBrokenGlyph(other.filePath(QStringLiteral("x.bmp"))));
        TfmMain *fm = w.fm.get();
        MainWindowProbe(*fm).takeChosenFolder(other.path(), [fm](bool found) {
            if (found)
                MainWindowProbe(*fm).BuildBoard();
        });
        QTRY_COMPARE(rowsOf(*window), QStringList{"x.bmp | not readable | Bitmap ist ungültig."});
        QCOMPARE(progress->text(), QStringLiteral("1 file checked, 1 finding"));
    }
};

MOSAIKON_TEST_MAIN(TestGlyphCheckWindow)
#include "tst_glyphcheckwindow.moc"
