#include "platform/ShellLink.h"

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
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target");
    // A network share is given by its network path, even where a mapped drive is known too.
    QTest::newRow("network path") << "libLNK/testWin7NetworkPath.lnk"
                                  << R"(\\FILSRV01\ISO\HOME.PDF)";
    QTest::newRow("local file") << "libLNK/testWinXpSystemIni.lnk"
                                << R"(C:\WINDOWS\system.ini)";
}

void TestShellLink::targets() {
    QFETCH(QString, file);
    QFETCH(QString, target);
    TShellLink link;
    QVERIFY(link.load(QStringLiteral(MOSAIKON_CORPORA "/lnk/") + file));
    QCOMPARE(link.targetPath(), target);
}

void TestShellLink::wholeCorpusGivesTargetOrCleanFailure() {
    QDirIterator it(QStringLiteral(MOSAIKON_CORPORA "/lnk"), {QStringLiteral("*.lnk")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    int withTarget = 0;
    TShellLink link;
    while (it.hasNext()) {
        const QString file = it.next();
        ++files;
        const bool ok = link.load(file);
        // Success and a target go together; a failure leaves nothing behind from before.
        QVERIFY2(ok == !link.targetPath().isEmpty(), qPrintable(file));
        withTarget += ok ? 1 : 0;
    }
    QVERIFY(files >= 60);
    QVERIFY(withTarget > 0);
    QVERIFY(withTarget < files);
}

void TestShellLink::failures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("\\\\server\\share\r\n");
    QTest::newRow("header only") << QByteArray::fromHex("4c0000000114020000000000c000000000000046");
}

void TestShellLink::failures() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("target.lnk"));
    QVERIFY(writeBytes(file, bytes));
    TShellLink link;
    QVERIFY(link.load(QStringLiteral(MOSAIKON_CORPORA "/lnk/libLNK/testWin7NetworkPath.lnk")));
    QVERIFY(!link.load(file));
    QVERIFY(link.targetPath().isEmpty());
    QVERIFY(!link.load(dir.filePath(QStringLiteral("missing.lnk"))));
}

void TestShellLink::symbolicLinkGivesItsTarget() {
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(share));
    const QString file = dir.filePath(QStringLiteral("target.lnk"));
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
    QVERIFY(!link.load(file));
    QVERIFY(link.targetPath().isEmpty());
}

QTEST_GUILESS_MAIN(TestShellLink)
#include "tst_shelllink.moc"
