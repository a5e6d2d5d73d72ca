// The parent-folder rule of the main window's Up button.
#include "common/PathRoutines.h"

#include <QTest>

class TestParentFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parent_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("parent");
        QTest::newRow("folder with delimiter") << "/home/a/icons/"
                                               << "/home/a/";
        QTest::newRow("one level up again") << "/home/a/"
                                            << "/home/";
        QTest::newRow("to the root") << "/home/"
                                     << "/";
        QTest::newRow("without trailing delimiter") << "/home/a/icons"
                                                    << "/home/a/";
        QTest::newRow("top folder without delimiter") << "/home"
                                                      << "/";
        QTest::newRow("root stays root") << "/"
                                         << "/";
        QTest::newRow("doubled delimiter drops one") << "/a//"
                                                     << "/a/";
        QTest::newRow("no delimiter") << "icons"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("colon is ordinary") << "/d:/x"
                                           << "/d:/";
    }

    void parent() {
        QFETCH(QString, dir);
        QFETCH(QString, parent);
        QCOMPARE(parentFolderOf(dir), parent);
    }
};

QTEST_GUILESS_MAIN(TestParentFolder)
#include "tst_parentfolder.moc"
