#include "common/PathRoutines.h"
#include "common/TagWords.h"

#include <QTest>

// Paths here use '/' alone as the folder delimiter; ':' is an ordinary character.
class TestPathRoutines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removeExtension_data();
    void removeExtension();
    void makeFileName_data();
    void makeFileName();
    void addDirDelimiter_data();
    void addDirDelimiter();
    void tagWords_data();
    void tagWords();
};

void TestPathRoutines::removeExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no dot") << "archive"
                            << "archive";
    QTest::newRow("last dot of several") << "a.b.c"
                                         << "a.b";
    QTest::newRow("simple") << "prog.ini"
                            << "prog";
    QTest::newRow("dot in a folder name is found") << "/my.tools/readme"
                                                   << "/my";
    QTest::newRow("dotted executable name") << "/usr/bin/my.tool"
                                            << "/usr/bin/my";
    QTest::newRow("trailing dot") << "name."
                                  << "name";
    QTest::newRow("leading dot") << ".hidden"
                                 << "";
    QTest::newRow("dot alone") << "."
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("colon is not a stop") << "c:name"
                                         << "c:name";
}

void TestPathRoutines::removeExtension() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(RemoveExtension(name), expected);
}

void TestPathRoutines::makeFileName_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");

    QTest::newRow("dir without delimiter") << "/data"
                                           << "prog"
                                           << "ini"
                                           << "/data/prog.ini";
    QTest::newRow("dir with delimiter, ext with dot") << "/data/"
                                                      << "prog"
                                                      << ".ini"
                                                      << "/data/prog.ini";
    QTest::newRow("empty dir gives the bare name") << ""
                                                   << "prog"
                                                   << "ini"
                                                   << "prog.ini";
    QTest::newRow("dotted name gets no extension") << "/data"
                                                   << "prog.old"
                                                   << "ini"
                                                   << "/data/prog.old";
    QTest::newRow("name with a folder is complete") << "/data"
                                                    << "/x/prog"
                                                    << "ini"
                                                    << "/x/prog.ini";
    QTest::newRow("relative name with a folder is complete") << "/data"
                                                             << "x/prog"
                                                             << "ini"
                                                             << "x/prog.ini";
    QTest::newRow("colon in name is ordinary") << "/data"
                                               << "D:prog"
                                               << "ini"
                                               << "/data/D:prog.ini";
    QTest::newRow("colon at end of dir is ordinary") << "D:"
                                                     << "prog"
                                                     << "ini"
                                                     << "D:/prog.ini";
    QTest::newRow("empty ext adds nothing") << "/data"
                                            << "prog"
                                            << ""
                                            << "/data/prog";
    QTest::newRow("ext of a dot alone adds nothing") << "/data"
                                                     << "prog"
                                                     << "."
                                                     << "/data/prog";
    QTest::newRow("only one leading dot dropped") << "/data"
                                                  << "prog"
                                                  << "..x"
                                                  << "/data/prog..x";
    QTest::newRow("root dir") << "/"
                              << "prog"
                              << "ini"
                              << "/prog.ini";
    QTest::newRow("empty name") << "/data"
                                << ""
                                << "ini"
                                << "/data/.ini";
}

void TestPathRoutines::makeFileName() {
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    QCOMPARE(MakeFileName(dir, name, ext), expected);
}

void TestPathRoutines::addDirDelimiter_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("colon gains delimiter") << "C:"
                                           << "C:/";
    QTest::newRow("folder") << "/home/user"
                            << "/home/user/";
    QTest::newRow("already ends with one") << "/home/user/"
                                           << "/home/user/";
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("only one added") << "a//"
                                    << "a//";
    QTest::newRow("backslash is ordinary") << "a\\"
                                           << "a\\/";
    QTest::newRow("non-ASCII last character") << "/tmp/Grüße"
                                              << "/tmp/Grüße/";
}

void TestPathRoutines::addDirDelimiter() {
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    QCOMPARE(AddDirDelimiter(dir), expected);
}

void TestPathRoutines::tagWords_data() {
    QTest::addColumn<uint>("high");
    QTest::addColumn<uint>("low");
    QTest::addColumn<qint32>("tag");

    QTest::newRow("3 and 7") << 3u << 7u << qint32(0x30007);
    QTest::newRow("zero") << 0u << 0u << qint32(0);
    QTest::newRow("column 2 row 0") << 2u << 0u << qint32(0x20000);
    QTest::newRow("low only") << 0u << 0xFFFFu << qint32(0xFFFF);
    QTest::newRow("high bit set gives a negative tag") << 0x8000u << 1u << qint32(0x80000001u);
    QTest::newRow("all bits") << 0xFFFFu << 0xFFFFu << qint32(-1);
}

void TestPathRoutines::tagWords() {
    QFETCH(uint, high);
    QFETCH(uint, low);
    QFETCH(qint32, tag);

    QCOMPARE(JoinWords(quint16(high), quint16(low)), tag);
    QCOMPARE(uint(HiWordOf(tag)), high);
    QCOMPARE(uint(LoWordOf(tag)), low);
}

QTEST_MAIN(TestPathRoutines)
#include "tst_pathroutines.moc"
