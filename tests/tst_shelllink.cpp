/*
 * Checks how TShellLink turns a .lnk file into a target path. Cases come from three sources: bytes
 * built by LnkWriter and written to a temporary directory, files of an on-disk corpus, and file
 * system objects that are not regular files. Each test drives the same pair of calls, load() and
 * then targetPath(), and expects them to agree: a target after success, an empty string after
 * failure. Tests that need the corpus skip themselves when it is absent.
 */
#include "shell/ShellLink.h"

#include "support/Corpora.h"
#include "support/LnkWriter.h"
#include "support/TextFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestShellLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shouldHaveDefaultValues();
    void targets_data();
    void targets();
    void wholeCorpusGivesTargetOrCleanFailure();
    void failures_data();
    void failures();
    void symbolicLinkGivesItsTarget();
    void pipeIsRefusedWithoutWaiting();
};

void TestShellLink::shouldHaveDefaultValues() {
    TShellLink link;
    QVERIFY(link.targetPath().isEmpty());
}

void TestShellLink::targets_data() {
    QTest::addColumn<QString>("corpusFile"); // empty: the link is made from bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("target");
    // A network share is given by its network path, even where a mapped drive is known too.
    QTest::newRow("network path") << QString()
                                  << LnkWriter::networkLink(R"(\\FILSRV01\ISO)", u"HOME.PDF"_qs)
                                  << R"(\\FILSRV01\ISO\HOME.PDF)";
    QTest::newRow("local file") << QString() << LnkWriter::localLink(R"(C:\WINDOWS\system.ini)")
                                << R"(C:\WINDOWS\system.ini)";
    QTest::newRow("local path and suffix")
        << QString()
        << LnkWriter::encode({R"(C:\Daten\)", QString(), QString(), u"Bilder\\a.bmp"_qs})
        << R"(C:\Daten\Bilder\a.bmp)";
    // The corpus rows repeat two targets from above with files that LnkWriter did not build, so a
    // mistake shared by writer and reader would still show.
    QTest::newRow("corpus: network path")
        << "libLNK/testWin7NetworkPath.lnk" << QByteArray() << R"(\\FILSRV01\ISO\HOME.PDF)";
    QTest::newRow("corpus: local file")
        << "libLNK/testWinXpSystemIni.lnk" << QByteArray() << R"(C:\WINDOWS\system.ini)";
}

void TestShellLink::targets() {
    QFETCH(QString, corpusFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("target.lnk"));
    if (corpusFile.isEmpty()) {
        QVERIFY(writeBytes(file, bytes));
    } else {
        // The skip sits in this branch so that rows made from bytes run even without the corpus.
        SKIP_WITHOUT_CORPUS(u"lnk/libLNK"_qs);
        file = corpusPath(u"lnk/"_qs + corpusFile);
    }
    TShellLink link;
    QVERIFY(link.load(file));
    QCOMPARE(link.targetPath(), target);
}

void TestShellLink::wholeCorpusGivesTargetOrCleanFailure() {
    SKIP_WITHOUT_CORPUS(u"lnk"_qs);
    QDirIterator it(corpusPath(u"lnk"_qs), {QStringLiteral("*.lnk")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    int withTarget = 0;
    // One object serves all files, so a target left over from the previous file would show up at
    // the next failure.
    TShellLink link;
    while (it.hasNext()) {
        const QString file = it.next();
        ++files;
        const bool ok = link.load(file);
        // Success and a target go together; a failure leaves nothing behind from before.
        QVERIFY2(ok == !link.targetPath().isEmpty(), qPrintable(file));
        withTarget += ok ? 1 : 0;
    }
    // The minimum count keeps an incomplete corpus from passing; the two checks below demand both
    // outcomes, so a load() that gives every file the same answer fails.
    QVERIFY(files >= 60);
    QVERIFY(withTarget > 0);
    QVERIFY(withTarget < files);
}

void TestShellLink::failures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("\\\\server\\share\r\n");
    QTest::newRow("header only") << QByteArray::fromHex("4c0000000114020000000000c000000000000046");
    const QByteArray whole = LnkWriter::networkLink(R"(\\FILSRV01\ISO)", u"HOME.PDF"_qs);
    QTest::newRow("cut inside the header") << whole.left(60);
    QTest::newRow("cut after the header") << whole.left(76);
    // Keeps the 76 header bytes and 20 more, 96 in all.
    QTest::newRow("cut inside the link information") << whole.left(76 + 20);
    // Ends the data after "FILS", in the middle of the server name.
    QTest::newRow("cut inside the share name") << whole.left(whole.indexOf("FILSRV01") + 4);
}

void TestShellLink::failures() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("target.lnk"));
    QVERIFY(writeBytes(file, bytes));
    TShellLink link;
    const QString good = dir.filePath(QStringLiteral("good.lnk"));
    QVERIFY(writeBytes(good, LnkWriter::localLink(R"(C:\WINDOWS\system.ini)")));
    // A successful load comes first so that the object holds a target; otherwise the empty check
    // after the failure would prove nothing.
    QVERIFY(link.load(good));
    QVERIFY(!link.load(file));
    QVERIFY(link.targetPath().isEmpty());
    QVERIFY(!link.load(dir.filePath(QStringLiteral("missing.lnk"))));
}

void TestShellLink::symbolicLinkGivesItsTarget() {
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(share));
    const QString file = dir.filePath(QStringLiteral("target.lnk"));
    // Here target.lnk is itself a symbolic link to a directory, with no link data to parse.
    QVERIFY(QFile::link(share, file));
    TShellLink link;
    QVERIFY(link.load(file));
    QCOMPARE(link.targetPath(), share);
}

void TestShellLink::pipeIsRefusedWithoutWaiting() {
    // Opening a named pipe blocks until someone writes to it: the chooser would freeze.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("target.lnk"));
    QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    TShellLink link;
    // Nothing ever opens the pipe for writing, so a blocking open would hang the test here instead
    // of failing it.
    QVERIFY(!link.load(file));
    QVERIFY(link.targetPath().isEmpty());
}

QTEST_GUILESS_MAIN(TestShellLink)
#include "tst_shelllink.moc"
