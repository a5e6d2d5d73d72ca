// Dragging a glyph's file off the board, and dropping folders and files onto the window.
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class TestDragDrop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }

    // A press that moves the drag distance drags the glyph's file, and is no click; one that
    // moves less is a click as ever.
    void dragOrClick_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("shortBy"); // pixels short of the drag distance
        QTest::newRow("drag") << "" << 0;
        QTest::newRow("drag in group mode") << "group" << 0;
        QTest::newRow("a pixel short: a click") << "" << 1;
        QTest::newRow("a pixel short in group mode: a click that latches") << "group" << 1;
    }
    void dragOrClick() {
        QFETCH(QString, mode);
        QFETCH(int, shortBy);
        BoardWindow w;
        w.addGlyphs(3);
        w.show();
        if (mode == u"group")
            QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        const qint32 selected = w.probe().SelectedTag();
        GraphicSpeedButton *b = w.button(2);
        const QString path = w.folder() + QStringLiteral("g002.bmp");

        const QPoint from(4, 13);
        const QPoint to = from + QPoint(QApplication::startDragDistance() - shortBy, 0);
        QTest::mousePress(w.board(), Qt::LeftButton, {}, w.at(2, from));
        QTest::mouseMove(w.board(), w.at(2, to));
        // The tests' platform ends a drag at once; Qt deletes it later.
        const auto *drag = w.fm->findChild<QDrag *>();
        if (shortBy == 0) {
            QVERIFY(drag);
            const QMimeData *data = drag->mimeData();
            QCOMPARE(sorted(data->formats()), (QStringList{"text/plain", "text/uri-list"}));
            QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
            QCOMPARE(data->text(), path);
            // Copied or linked, never moved.
            QCOMPARE(drag->supportedActions(), Qt::CopyAction | Qt::LinkAction);
            QVERIFY(!b->isDown());
        } else {
            QVERIFY(!drag);
        }
        QTest::mouseRelease(w.board(), Qt::LeftButton, {}, w.at(2, to));

        QCOMPARE(QGuiApplication::clipboard()->text(), shortBy == 0 ? QString() : path);
        QCOMPARE(b->isLatched(), mode == u"group" && shortBy > 0);
        QCOMPARE(w.probe().SelectedTag(), mode == u"group" && shortBy > 0 ? 0x20000 : selected);
        // After a drag the next press is a click again.
        QTest::mouseClick(w.board(), Qt::LeftButton, {}, w.at(2, from));
        QCOMPARE(QGuiApplication::clipboard()->text(), path);
    }

    // The blank button of a file that failed offers no file to drag.
    void blankButtonIsNotDragged() {
        BoardWindow w;
        QVERIFY(writeBytes(w.file(QStringLiteral("bad.bmp")), "not a bitmap at all"));
        w.show();
        QCOMPARE(w.buttons().size(), 1);
        QTest::mousePress(w.board(), Qt::LeftButton, {}, w.at(0, QPoint(4, 13)));
        QTest::mouseMove(w.board(), w.at(0, QPoint(4 + QApplication::startDragDistance(), 13)));
        QVERIFY(!w.fm->findChild<QDrag *>());
        QTest::mouseRelease(w.board(), Qt::LeftButton, {}, w.at(0));
    }

    // The folder shown at start holds three glyphs; icons/ two, empty/ none.
    void drops_data() {
        QTest::addColumn<QString>("target");   // "window" (over the board) or "field"
        QTest::addColumn<QStringList>("urls"); // below the test's folder; "text:" for text alone
        QTest::addColumn<Qt::DropActions>("actions");
        QTest::addColumn<QString>("shown");   // the folder shown afterwards, below the test's
        QTest::addColumn<int>("buttons");     // on the board afterwards
        QTest::addColumn<bool>("remembered"); // shown on top of the field's list
        // Whether the drag is taken as it comes in; it is judged by what it offers alone (not
        // by the file system, which may not answer while the mouse moves).
        QTest::addColumn<bool>("taken");

        const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QTest::newRow("folder") << "window" << QStringList{"icons"} << any << "icons/" << 2 << true
                                << true;
        QTest::newRow("folder, as a link")
            << "window" << QStringList{"icons/"} << Qt::DropActions(Qt::LinkAction) << "icons/" << 2
            << true << true;
        QTest::newRow("folder without bitmaps: the board is kept")
            << "window" << QStringList{"empty"} << any << "empty/" << 3 << true << true;
        QTest::newRow("file: the folder that holds it")
            << "window" << QStringList{"icons/g000.bmp"} << any << "icons/" << 2 << true << true;
        QTest::newRow("folder on the field")
            << "field" << QStringList{"icons"} << any << "icons/" << 2 << true << true;
        QTest::newRow("refused: two folders")
            << "window" << QStringList{"icons", "empty"} << any << "start/" << 3 << false << false;
        QTest::newRow("refused: a remote folder")
            << "window" << QStringList{"https://example.org/icons/"} << any << "start/" << 3
            << false << false;
        QTest::newRow("refused: text")
            << "window" << QStringList{"text:icons"} << any << "start/" << 3 << false << false;
        QTest::newRow("refused: only to be moved")
            << "window" << QStringList{"icons"} << Qt::DropActions(Qt::MoveAction) << "start/" << 3
            << false << false;
        QTest::newRow("a folder that is not there: nothing happens")
            << "window" << QStringList{"gone"} << any << "start/" << 3 << false << true;
    }
    void drops() {
        QFETCH(QString, target);
        QFETCH(QStringList, urls);
        QFETCH(Qt::DropActions, actions);
        QFETCH(QString, shown);
        QFETCH(int, buttons);
        QFETCH(bool, remembered);
        QFETCH(bool, taken);
        BoardWindow w;
        const QDir root(w.dir.path());
        QVERIFY(root.mkpath(QStringLiteral("start")) && root.mkpath(QStringLiteral("icons")) &&
                root.mkpath(QStringLiteral("empty")));
        for (const char *name :
             {"start/a.bmp", "start/b.bmp", "start/c.bmp", "icons/g000.bmp", "icons/g001.bmp"})
            QVERIFY(BmpWriter::write(w.file(QString::fromLatin1(name)),
                                     BmpWriter::filled(16, 16, Qt::cyan), 24));
        w.probe().setGlyphDir(w.folder() + QStringLiteral("start/"));
        w.fm->resize(537, 440);
        w.fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.fm.get()));
        QVERIFY(waitForBoard(*w.fm));
        w.probe().edtDir()->setEditText(w.probe().GlyphDir());
        QCOMPARE(w.buttons().size(), 3);
        const int listed = w.probe().edtDir()->count();

        QMimeData data;
        if (urls.first().startsWith(u"text:")) {
            data.setText(w.file(urls.first().mid(5)));
        } else {
            QList<QUrl> list;
            for (const QString &u : std::as_const(urls))
                list << (u.contains(u':') ? QUrl(u) : QUrl::fromLocalFile(w.file(u)));
            data.setUrls(list);
        }
        QWidget *onto = target == u"field" ? static_cast<QWidget *>(w.probe().edtDir()->lineEdit())
                                           : w.fm.get();
        const QPoint at = target == u"field" ? QPoint(5, 5) : QPoint(300, 200);

        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        if (taken)
            QCOMPARE(enter.dropAction(),
                     actions & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
        // Dropped all the same: a refused drop changes nothing either.
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &drop);
        QVERIFY(waitForBoard(*w.fm));

        // The board keeps the files of the last folder that held any.
        const QString folder = w.folder() + shown;
        const QStringList files = buttons == 2 ? QStringList{"g000.bmp", "g001.bmp"}
                                               : QStringList{"a.bmp", "b.bmp", "c.bmp"};
        QCOMPARE(shownFolder(*w.fm),
                 (ShownFolder{folder, files, folder, remembered ? folder : QString()}));
        QCOMPARE(w.buttons().size(), buttons);
        QCOMPARE(w.probe().edtDir()->count(), listed + (remembered ? 1 : 0));
    }

    // Text dropped on the folder field is the field's own, as before.
    void textOnTheFieldIsTheFields() {
        BoardWindow w;
        w.addGlyphs(1);
        w.show();
        w.probe().edtDir()->setEditText(QString());
        QMimeData data;
        data.setText(QStringLiteral("/typed/elsewhere/"));
        QLineEdit *field = w.probe().edtDir()->lineEdit();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        QCOMPARE(field->text(), QStringLiteral("/typed/elsewhere/"));
        QCOMPARE(w.probe().GlyphDir(), w.folder());
    }
};

MOSAIKON_TEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
