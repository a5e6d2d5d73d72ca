#include "shell/SpecialFolders.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test runs in a home folder of its own, so the XDG lookups see only what it made.
class TestSpecialFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void appDataIsTheConfigHome_data();
    void appDataIsTheConfigHome();
    void personalIsDocumentsOrHome_data();
    void personalIsDocumentsOrHome();
    void virtualAndUnknownFoldersAreEmpty_data();
    void virtualAndUnknownFoldersAreEmpty();

private:
    QString home() const { return QDir::cleanPath(homeDir->path()); }

    std::unique_ptr<QTemporaryDir> homeDir;
    QByteArray savedHome;
    QByteArray savedConfigHome;
};

void TestSpecialFolders::init() {
    savedHome = qgetenv("HOME");
    savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    homeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(homeDir->isValid());
    qputenv("HOME", QFile::encodeName(home()));
    qunsetenv("XDG_CONFIG_HOME");
}

void TestSpecialFolders::cleanup() {
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfigHome);
    homeDir.reset();
}

void TestSpecialFolders::appDataIsTheConfigHome_data() {
    QTest::addColumn<QString>("configHome"); // below home; empty: not set
    QTest::addColumn<QString>("expected");   // relative to home

    QTest::newRow("not set: ~/.config") << ""
                                        << ".config";
    QTest::newRow("set") << "conf"
                         << "conf";
    QTest::newRow("set with a trailing delimiter") << "conf/"
                                                   << "conf";
    QTest::newRow("relative: not valid, ~/.config") << "<relative>"
                                                    << ".config";
}

void TestSpecialFolders::appDataIsTheConfigHome() {
    QFETCH(QString, configHome);
    QFETCH(QString, expected);
    if (configHome == u"<relative>")
        qputenv("XDG_CONFIG_HOME", "conf");
    else if (!configHome.isEmpty())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + u'/' + configHome));

    // The folder need not exist yet: the program makes its own folder below it.
    QCOMPARE(GetSpecialFolderPath(Csidl::AppData), home() + u'/' + expected);
}

void TestSpecialFolders::personalIsDocumentsOrHome_data() {
    QTest::addColumn<QString>("userDirsLine"); // line of ~/.config/user-dirs.dirs; empty: no file
    QTest::addColumn<QString>("makeFolder");   // folder made below home; empty: none
    QTest::addColumn<QString>("expected");     // relative to home; empty: home itself

    QTest::newRow("no user dirs, no Documents") << ""
                                                << ""
                                                << "";
    QTest::newRow("no user dirs, Documents exists") << ""
                                                    << "Documents"
                                                    << "Documents";
    QTest::newRow("configured and existing") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\""
                                             << "Dokumente"
                                             << "Dokumente";
    QTest::newRow("configured but missing") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\""
                                            << "Documents"
                                            << "";
    QTest::newRow("configured as home itself") << "XDG_DOCUMENTS_DIR=\"$HOME/\""
                                               << ""
                                               << "";
}

void TestSpecialFolders::personalIsDocumentsOrHome() {
    QFETCH(QString, userDirsLine);
    QFETCH(QString, makeFolder);
    QFETCH(QString, expected);

    if (!userDirsLine.isEmpty()) {
        QVERIFY(QDir(home()).mkpath(QStringLiteral(".config")));
        QVERIFY(writeLines(home() + QStringLiteral("/.config/user-dirs.dirs"), {userDirsLine}));
    }
    if (!makeFolder.isEmpty())
        QVERIFY(QDir(home()).mkpath(makeFolder));

    QCOMPARE(GetSpecialFolderPath(Csidl::Personal),
             expected.isEmpty() ? home() : home() + u'/' + expected);
}

void TestSpecialFolders::virtualAndUnknownFoldersAreEmpty_data() {
    QTest::addColumn<int>("csidl");

    QTest::newRow("desktop") << Csidl::Desktop;
    QTest::newRow("drives") << Csidl::Drives;
    QTest::newRow("network") << Csidl::Network;
    QTest::newRow("unknown") << 9999;
    QTest::newRow("negative") << -1;
}

void TestSpecialFolders::virtualAndUnknownFoldersAreEmpty() {
    QFETCH(int, csidl);
    QVERIFY(QDir(home()).mkpath(QStringLiteral("Desktop")));
    QCOMPARE(GetSpecialFolderPath(csidl), QString());
}

QTEST_MAIN(TestSpecialFolders)
#include "tst_specialfolders.moc"
