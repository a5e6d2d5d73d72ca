// Opening a file or a folder with the desktop's program for it: a failed opening is told in
// the error report with its reason, as a handler's error is; a successful one shows nothing.
#include "shell/OpenWithDesktop.h"
#include "support/BmpWriter.h"
#include "support/FakeOpener.h"
#include "support/ModalWatcher.h"
#include "support/TestMain.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

class TestOpenWithDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        glyph = dir->filePath(QStringLiteral("save.bmp"));
        QVERIFY(BmpWriter::write(glyph, BmpWriter::filled(16, 16, Qt::red), 24));
    }

    void failureIsReportedWithItsReason_data() {
        QTest::addColumn<QString>("what");                // "glyph", or "folder"
        QTest::addColumn<std::optional<int>>("exitCode"); // none: no opener to be found
        QTest::addColumn<QString>("reason");              // empty: no box
        QTest::newRow("opened") << "glyph" << std::optional(0) << "";
        QTest::newRow("folder opened") << "folder" << std::optional(0) << "";
        QTest::newRow("no program for the type") << "glyph" << std::optional(3)
                                                 << "Für den Dateityp image/bmp ist kein Programm "
                                                    "eingerichtet.";
        QTest::newRow("no program for a folder")
            << "folder" << std::optional(3)
            << "Für den Dateityp inode/directory ist kein Programm eingerichtet.";
        QTest::newRow("its program not found or failing")
            << "glyph" << std::optional(4)
            << "Das Programm für den Dateityp image/bmp wurde nicht gefunden oder meldet einen "
               "Fehler.";
        QTest::newRow("the file gone meanwhile")
            << "glyph" << std::optional(2) << "Die Datei wurde nicht gefunden.";
        QTest::newRow("another failure")
            << "glyph" << std::optional(1) << "xdg-open endet mit dem Code 1.";
        QTest::newRow("no opener")
            << "glyph" << std::optional<int>() << "Das Programm xdg-open wurde nicht gefunden.";
    }
    void failureIsReportedWithItsReason() {
        QFETCH(QString, what);
        QFETCH(std::optional<int>, exitCode);
        QFETCH(QString, reason);
        const QString path = what == u"folder" ? dir->path() : glyph;
        ModalWatcher watcher;
        QObject owner;
        {
            const FakeOpener opener(exitCode);
            openWithDesktop(path, &owner);
            if (exitCode)
                QTRY_COMPARE(opener.opened(), QStringList{path});
        }
        if (reason.isEmpty()) {
            // Done once the opener has ended, which takes its run along.
            QTRY_VERIFY(owner.children().isEmpty());
            QVERIFY(watcher.seen().isEmpty());
            return;
        }
        QTRY_COMPARE(watcher.seen().size(), 1);
        const ModalWatcher::Seen &box = watcher.seen().first();
        QCOMPARE(box.title, u"Mosaikon");
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QCOMPARE(box.text, path + QStringLiteral(" kann nicht geöffnet werden. ") + reason);
    }

    // An opener that waits for its program (as xdg-open does without a desktop of its own)
    // is stopped with what it belongs to, without a word and without waiting for it.
    void openerStillRunningEndsWithItsOwner() {
        ModalWatcher watcher;
        const FakeOpener opener(0, true);
        auto owner = std::make_unique<QObject>();
        openWithDesktop(glyph, owner.get());
        QTRY_COMPARE(opener.opened(), QStringList{glyph});
        owner.reset();
        QVERIFY(watcher.seen().isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString glyph;
};

MOSAIKON_TEST_MAIN(TestOpenWithDesktop)
#include "tst_openwithdesktop.moc"
