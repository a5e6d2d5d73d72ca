// The history list: its bound, its order, and the section it reads and writes.
#include "controls/HListBox.h"
#include "errors/Error.h"
#include "support/FileSizeLimit.h"
#include "support/TextFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The expected files and messages below spell this name out as [History].
const QString Section = QStringLiteral("History");

// Numbers the keys from 0 in list order: {"a", "b"} gives "History0=a" and "History1=b", without
// the section header. The entry is put in last, so that a "%1" inside its text stays as it is.
QStringList keyLines(const QStringList &entries) {
    QStringList lines;
    for (qsizetype k = 0; k < entries.size(); ++k)
        lines << QStringLiteral("History%1=%2").arg(k).arg(entries.at(k));
    return lines;
}

// "/e" and 3 give "/e0", "/e1" and "/e2", so a wrong order or a cut at the wrong end shows at
// once.
QStringList numbered(const QString &stem, int n) {
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << stem + QString::number(i);
    return list;
}

} // namespace

// Drives the list without a widget: adding, its bound, then loading and saving through a real ini
// file. The tests compare the file line by line and often load it again, since what is left in it
// decides what the next start shows.
class TestHistoryList : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString iniPath() const { return dir.filePath(QStringLiteral("test.ini")); }

    // A list holding entries in this order, duplicates and all, read from a section.
    THistoryList listOf(const QStringList &entries, int maxCount = 15) {
        THistoryList list;
        // Before loading, because the bound limits which keys are read.
        list.SetMaxCount(maxCount);
        // Ends the program on failure: a helper that returns a list cannot stop the calling test
        // with QVERIFY.
        if (!writeLines(iniPath(), QStringList{u"[History]"_qs} + keyLines(entries)))
            qFatal("cannot write the fixture");
        // Loading keeps the order and the duplicates. AddEntry would turn the order round and
        // merge entries that differ only in case.
        list.LoadFromIni(iniPath(), Section);
        return list;
    }

private Q_SLOTS:
    // Runs before each data row as well, so a row finds no file but the one it writes.
    void init() { QFile::remove(iniPath()); }

    void shouldHaveDefaultValues() {
        const THistoryList list;
        QCOMPARE(list.MaxCount(), 15);
        QCOMPARE(list.count(), 0);
    }

    void addEntry_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");

        QStringList full = numbered(u"/f"_qs, 15);
        // "/new" goes on top and "/f14", the fifteenth and oldest, falls off the end.
        QTest::newRow("bound reached drops the oldest")
            << full << 15 << u"/new"_qs << (QStringList{u"/new"_qs} + full.mid(0, 14));
        // The equal entry leaves place 3 and comes back on top in the new spelling; the list still
        // has five entries.
        QTest::newRow("duplicate at 3, other case")
            << QStringList{u"/a"_qs, u"/b"_qs, u"/c"_qs, u"c:/bilder/"_qs, u"/d"_qs} << 15
            << u"C:/Bilder/"_qs
            << QStringList{u"C:/Bilder/"_qs, u"/a"_qs, u"/b"_qs, u"/c"_qs, u"/d"_qs};
        // Both entries equal the new one when case is ignored. Only the one at place 0 is
        // replaced, the other stays, so adding does not clean up duplicates that came from a file.
        QTest::newRow("only the first equal entry moves")
            << QStringList{u"C:/a"_qs, u"c:/A"_qs} << 15 << u"C:/A"_qs
            << QStringList{u"C:/A"_qs, u"c:/A"_qs};
        QTest::newRow("top entry retyped in another case")
            << QStringList{u"/x"_qs, u"/y"_qs} << 15 << u"/X"_qs << QStringList{u"/X"_qs, u"/y"_qs};
        // Case is compared for all letters, not just for A to Z, while "ä" and "a" in the next row
        // remain different.
        QTest::newRow("case of letters beyond ASCII ignored")
            << QStringList{u"/Ärger"_qs, u"/y"_qs} << 15 << u"/äRGER"_qs
            << QStringList{u"/äRGER"_qs, u"/y"_qs};
        QTest::newRow("accents are not case")
            << QStringList{u"/a"_qs} << 15 << u"/ä"_qs << QStringList{u"/ä"_qs, u"/a"_qs};
        QTest::newRow("empty text ignored")
            << QStringList{u"/a"_qs} << 15 << QString() << QStringList{u"/a"_qs};
        // The text is not trimmed: a single space is an entry, and only a text of no length is
        // ignored.
        QTest::newRow("one space is a text")
            << QStringList{u"/a"_qs} << 15 << u" "_qs << QStringList{u" "_qs, u"/a"_qs};
        QTest::newRow("bound of one")
            << QStringList{u"/a"_qs} << 1 << u"/b"_qs << QStringList{u"/b"_qs};
    }

    void addEntry() {
        QFETCH(QStringList, before);
        QFETCH(int, maxCount);
        QFETCH(QString, added);
        QFETCH(QStringList, after);

        THistoryList list = listOf(before, maxCount);
        // Makes sure that the fixture loaded as given, so that a failure below is due to AddEntry.
        QCOMPARE(list.strings(), before);
        list.AddEntry(added);
        QCOMPARE(list.strings(), after);
    }

    // The accepted range is 1 to 100. A refused value is ignored without an error: the bound stays
    // 15 and the nine entries stay too.
    void setMaxCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("after");

        const QStringList nine = numbered(u"/e"_qs, 9);
        QTest::newRow("0 refused") << 0 << 15 << nine;
        QTest::newRow("101 refused") << 101 << 15 << nine;
        QTest::newRow("-1 refused") << -1 << 15 << nine;
        // A smaller bound cuts the list at once, not at the next AddEntry, and the oldest entries
        // at the end go.
        QTest::newRow("5 keeps entries 0 to 4") << 5 << 5 << nine.mid(0, 5);
        QTest::newRow("1 keeps the newest") << 1 << 1 << nine.mid(0, 1);
        QTest::newRow("100 keeps all") << 100 << 100 << nine;
    }

    void setMaxCount() {
        QFETCH(int, n);
        QFETCH(int, maxCount);
        QFETCH(QStringList, after);

        THistoryList list = listOf(numbered(u"/e"_qs, 9));
        list.SetMaxCount(n);
        QCOMPARE(list.MaxCount(), maxCount);
        QCOMPARE(list.strings(), after);
    }

    void loadFromIni_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("entries");

        // An empty value makes no entry, so "b" moves from number 2 to place 1.
        QTest::newRow("gaps close up")
            << QStringList{u"[History]"_qs, u"History0=a"_qs, u"History1="_qs, u"History2=b"_qs}
            << 15 << QStringList{u"a"_qs, u"b"_qs};
        // Only a value that is "?" and nothing else stands for a space; "x?" is read as it is.
        // saveToIni_data has the other direction.
        QTest::newRow("? is one space")
            << QStringList{u"[History]"_qs, u"History0=?"_qs, u"History1=x?"_qs} << 15
            << QStringList{u" "_qs, u"x?"_qs};
        QTest::newRow("no duplicate check")
            << QStringList{u"[History]"_qs, u"History0=C:/a"_qs, u"History1=c:/A"_qs} << 15
            << QStringList{u"C:/a"_qs, u"c:/A"_qs};
        // The bound limits the key numbers, not the entries found: with 2 only History0 and
        // History1 are looked at, and as History1 is empty, one entry is left although History2
        // has a value.
        QTest::newRow("keys from MaxCount on are not read")
            << QStringList{u"[History]"_qs, u"History0=a"_qs, u"History1="_qs, u"History2=b"_qs}
            << 2 << QStringList{u"a"_qs};
        // Section and key names match in any letter case, and the number alone sets the order.
        // History2 belongs to [Config] here, so it is not read.
        QTest::newRow("keys read by number, not by place")
            << QStringList{u"[history]"_qs,  u"HISTORY1=b"_qs, u"Other=x"_qs,
                           u"History0=a"_qs, u"[Config]"_qs,   u"History2=c"_qs}
            << 15 << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("missing section")
            << QStringList{u"[Config]"_qs, u"History0=a"_qs} << 15 << QStringList{};
    }

    void loadFromIni() {
        QFETCH(QStringList, lines);
        QFETCH(int, maxCount);
        QFETCH(QStringList, entries);

        QVERIFY(writeLines(iniPath(), lines));
        THistoryList list;
        list.SetMaxCount(maxCount);
        // Must be gone afterwards: loading replaces the list and does not add to it.
        list.AddEntry(u"/left over"_qs);
        list.LoadFromIni(iniPath(), Section);
        QCOMPARE(list.strings(), entries);
    }

    // A missing file counts as an empty section. It raises nothing, and the old entries go all the
    // same.
    void loadFromMissingFileGivesEmptyList() {
        THistoryList list;
        list.AddEntry(u"/left over"_qs);
        list.LoadFromIni(dir.filePath(u"none/missing.ini"_qs), Section);
        QCOMPARE(list.count(), 0);
    }

    // Each row follows one save through three places: the file, the list that was saved, and a new
    // list loaded from the file.
    void saveToIni_data() {
        QTest::addColumn<QStringList>("before"); // the file
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("erase");
        QTest::addColumn<QStringList>("after"); // the file
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<QStringList>("reloaded");

        const QStringList five{u"[History]"_qs,  u"History0=1"_qs, u"History1=2"_qs,
                               u"History2=3"_qs, u"History3=4"_qs, u"History4=5"_qs};
        const QStringList abc{u"a"_qs, u"b"_qs, u"c"_qs};

        // Saving changes the list as well: its space has become "?" afterwards, and only loading
        // turns it into a space again.
        QTest::newRow("one space stored as ?")
            << QStringList{} << QStringList{u"x"_qs, u" "_qs} << false
            << QStringList{u"[History]"_qs, u"History0=x"_qs, u"History1=?"_qs}
            << QStringList{u"x"_qs, u"?"_qs} << QStringList{u"x"_qs, u" "_qs};
        // Three entries overwrite three keys. The keys 3 and 4 stay in the file, so the next load
        // gives five entries.
        QTest::newRow("shorter list leaves later keys")
            << five << abc << false
            << QStringList{u"[History]"_qs,  u"History0=a"_qs, u"History1=b"_qs,
                           u"History2=c"_qs, u"History3=4"_qs, u"History4=5"_qs}
            << abc << (abc + QStringList{u"4"_qs, u"5"_qs});
        // The erased section is written anew at the end of the file, behind [Directories]. The
        // History0 of that section has the same key name and must survive.
        QTest::newRow("erase drops later keys")
            << (QStringList{u"[Config]"_qs, u"Path=/p/"_qs} + five +
                QStringList{u"[Directories]"_qs, u"History0=/d"_qs})
            << abc << true
            << (QStringList{u"[Config]"_qs, u"Path=/p/"_qs, u"[Directories]"_qs, u"History0=/d"_qs,
                            u"[History]"_qs} +
                keyLines(abc))
            << abc << abc;
        // With no entries to write, not even the section's header is left.
        QTest::newRow("erase with an empty list")
            << five << QStringList{} << true << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("other sections untouched")
            << QStringList{u"; settings"_qs, u"[Config]"_qs, u"Path=/p/"_qs} << abc << false
            << (QStringList{u"; settings"_qs, u"[Config]"_qs, u"Path=/p/"_qs, u"[History]"_qs} +
                keyLines(abc))
            << abc << abc;
    }

    void saveToIni() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, entries);
        QFETCH(bool, erase);
        QFETCH(QStringList, after);
        QFETCH(QStringList, listAfter);
        QFETCH(QStringList, reloaded);

        // listOf() writes test.ini itself, so the row's own file can be written only after this
        // line.
        THistoryList list = listOf({});
        // From last to first, as AddEntry puts each entry on top.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            list.AddEntry(*it);
        QVERIFY(writeLines(iniPath(), before));
        list.SaveToIni(iniPath(), Section, erase);
        QCOMPARE(readLines(iniPath()), after);
        QCOMPARE(list.strings(), listAfter);

        THistoryList again;
        again.LoadFromIni(iniPath(), Section);
        QCOMPARE(again.strings(), reloaded);
    }

    // Loading closes the gap and leaves two entries, "a" and "b". Saving writes them to History0
    // and History1 and does not touch History2, which still holds "b", so the next load gives it
    // twice.
    void saveOverGapsRepeatsTheLastKey() {
        THistoryList list = listOf({});
        QVERIFY(writeLines(iniPath(),
                           {u"[History]"_qs, u"History0=a"_qs, u"History1="_qs, u"History2=b"_qs}));
        list.LoadFromIni(iniPath(), Section);
        list.SaveToIni(iniPath(), Section, false);
        QCOMPARE(readLines(iniPath()), (QStringList{u"[History]"_qs, u"History0=a"_qs,
                                                    u"History1=b"_qs, u"History2=b"_qs}));
        list.LoadFromIni(iniPath(), Section);
        QCOMPARE(list.strings(), (QStringList{u"a"_qs, u"b"_qs, u"b"_qs}));
    }

    // An entry the file cannot hold is left out, the entries after it move up, and the keys
    // the list leaves unused at its end go, so that the next load gives no entry twice.
    void entryTheFileCannotHoldIsLeftOut_data() {
        QTest::addColumn<QStringList>("before"); // the section's values
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("added"); // in this order, each put on top
        QTest::addColumn<bool>("erase");
        QTest::addColumn<QStringList>("reloaded");
        QTest::addColumn<QStringList>("leftOut");

        // The line break would split the value over two lines of the file. In messages it appears
        // as the two characters \n, which is how leftOut spells it.
        const QString bad = u"/two\nlines/"_qs;
        const QStringList old{u"/old0/"_qs, u"/old1/"_qs};
        QTest::newRow("new entry on top of the stored ones")
            << old << 15 << QStringList{bad} << false << old << QStringList{u"/two\\nlines/"_qs};
        // After the four additions the list runs /a/, the bad entry, /b/, /c/, then /x0/ to /x3/.
        // Seven of the eight are saved, and /b/ moves up to number 1.
        QTest::newRow("in the middle")
            << QStringList{u"/x0/"_qs, u"/x1/"_qs, u"/x2/"_qs, u"/x3/"_qs} << 15
            << QStringList{u"/c/"_qs, u"/b/"_qs, bad, u"/a/"_qs} << false
            << QStringList{u"/a/"_qs,  u"/b/"_qs,  u"/c/"_qs, u"/x0/"_qs,
                           u"/x1/"_qs, u"/x2/"_qs, u"/x3/"_qs}
            << QStringList{u"/two\\nlines/"_qs};
        // The full list dropped /b/: the key that held /c/ before must not bring it back.
        QTest::newRow("a full list's last key goes")
            << QStringList{u"/a/"_qs, u"/b/"_qs, u"/c/"_qs} << 3 << QStringList{bad, u"/c/"_qs}
            << false << QStringList{u"/c/"_qs, u"/a/"_qs} << QStringList{u"/two\\nlines/"_qs};
        // The entries are reported in list order, the newest first, and so the other way round
        // than they were added.
        QTest::newRow("CR, LF and NUL, each named")
            << old << 15
            << QStringList{u"/cr\r/"_qs, u"/new/"_qs, QString(u"/nul"_qs + QChar(0) + u'/'),
                           u"/lf\n/"_qs}
            << true << QStringList{u"/new/"_qs, u"/old0/"_qs, u"/old1/"_qs}
            << QStringList{u"/lf\\n/"_qs, u"/nul\\x00/"_qs, u"/cr\\r/"_qs};
    }

    void entryTheFileCannotHoldIsLeftOut() {
        QFETCH(QStringList, before);
        QFETCH(int, maxCount);
        QFETCH(QStringList, added);
        QFETCH(bool, erase);
        QFETCH(QStringList, reloaded);
        QFETCH(QStringList, leftOut);

        THistoryList list = listOf(before, maxCount);
        for (const QString &entry : added)
            list.AddEntry(entry);
        // Written again with a section in front, to show that a save which leaves entries out does
        // not disturb the rest of the file.
        QVERIFY(writeLines(iniPath(), QStringList{u"[Config]"_qs, u"Path=/p/"_qs, u"[History]"_qs} +
                                          keyLines(before)));
        QString message;
        // The error comes after the other entries are saved, so it does not mean that the file is
        // unchanged. If none is raised, message stays empty and the comparison fails.
        try {
            list.SaveToIni(iniPath(), Section, erase);
        } catch (const Error &e) {
            message = e.message();
        }
        QStringList expected;
        // A carriage return counts as a line break; only the null character has a wording of its
        // own, recognised by its escape \x00.
        for (const QString &entry : leftOut)
            expected << u"Der Eintrag \"%1\" in [History] kann nicht in %2 gespeichert werden: "_qs
                                .arg(entry, iniPath()) +
                            (entry.contains(u"\\x00"_qs) ? u"er enthält ein Nullzeichen"_qs
                                                         : u"er enthält einen Zeilenumbruch"_qs);
        // One error names all entries left out, with a full stop and a carriage return between
        // them and no full stop at the end.
        QCOMPARE(message, expected.join(u".\r"_qs));

        // The rest is saved, and the next start shows every entry once.
        QCOMPARE(readLines(iniPath()).mid(0, 3),
                 (QStringList{u"[Config]"_qs, u"Path=/p/"_qs, u"[History]"_qs}));
        THistoryList again;
        // The same bound as when saving, so that the reload looks at the same keys.
        again.SetMaxCount(maxCount);
        again.LoadFromIni(iniPath(), Section);
        QCOMPARE(again.strings(), reloaded);
    }

    // A save that the file system refuses at some write raises, and leaves the file as it
    // was: neither the writes before the refused one nor an erase reach it.
    void refusedSave_data() {
        // In bytes. The rows choose it so that the save breaks off at different points.
        QTest::addColumn<int>("limit"); // largest file size the file system takes
        QTest::addColumn<bool>("erase");

        // "[History]\nHistory0=first\nHistory1=?\n" is 36 bytes; the third key does not fit.
        QTest::newRow("third write refused") << 60 << false;
        // 10 bytes hold "[History]" and its line break, but no key.
        QTest::newRow("first write refused") << 10 << false;
        // After the erase, the header and "History0=first" need 25 bytes, more than the 20
        // allowed. The old key has to be back, or rather never gone.
        QTest::newRow("write after erase refused") << 20 << true;
    }

    void refusedSave() {
        QFETCH(int, limit);
        QFETCH(bool, erase);
        const QStringList before{u"[History]"_qs, u"History0=old"_qs};

        THistoryList list;
        // Added first, so it ends up last and becomes History2. With its key and line break it
        // takes 51 bytes; on top of the 36 before it that makes 87, over the limit of 60.
        list.AddEntry(u"/a third entry far too long for the limit"_qs);
        list.AddEntry(u" "_qs);
        list.AddEntry(u"first"_qs);
        // Written before the limit is set, since these 23 bytes would not fit under 10 or 20
        // either.
        QVERIFY(writeLines(iniPath(), before));

        QString message;
        {
            // Holds only within this block, so that the second save below can write again.
            const FileSizeLimit guard{rlim_t(limit)};
            if (!guard.engaged())
                QSKIP("file size limit not available");
            try {
                list.SaveToIni(iniPath(), Section, erase);
            } catch (const Error &e) {
                message = e.message();
            }
        }
        QCOMPARE(message, QStringLiteral("In %1 kann nicht geschrieben werden").arg(iniPath()));
        QCOMPARE(readLines(iniPath()), before);
        // The file is released: it can be written again.
        list.SaveToIni(iniPath(), Section, true);
        // The header and three keys: the refused save has cost the list none of its entries.
        QCOMPARE(readLines(iniPath()).size(), 4);
    }
};

// Starts the test with an application object, as the other test programs do.
QTEST_MAIN(TestHistoryList)
#include "tst_historylist.moc"
