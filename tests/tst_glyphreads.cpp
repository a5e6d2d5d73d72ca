// The board's reader: files read on worker threads, several at once, handed over in list
// order whatever order their reads end in, up to the first that fails; a new reading drops
// the late results of the one before, and nothing waits for a read that hangs.
#include "errors/Error.h"
#include "glyphs/GlyphReads.h"
#include "support/GatedLoader.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Files named "bad..." fail with their name; the others read as a 16 x 16 glyph whose
// width tells their place in the list ("f3" is 3 pixels wide).
TBitmap fakeRead(const QString &path) {
    const QString name = path.section(u'/', -1);
    if (name.startsWith(u"bad"))
        throw Error(QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(name));
    TBitmap bmp;
    bmp.image = QImage(qMax(1, name.mid(1).toInt()), 16, QImage::Format_RGB32);
    return bmp;
}

GlyphFiles pathsOf(const QStringList &names) {
    return GlyphFiles(QStringLiteral("/glyphs/"), names);
}

// What the reader hands over now, in order: each file's name, a failing one as "!name".
QStringList takeAll(GlyphReads &reads, const QStringList &names) {
    QStringList handed;
    GlyphRead read;
    for (qsizetype n = reads.handedOver(); reads.takeNext(read); n = reads.handedOver()) {
        if (read.failed) {
            handed << u'!' + names[n];
            if (!read.error.contains(names[n]))
                handed << QStringLiteral("(error names another file: %1)").arg(read.error);
        } else {
            handed << names[n];
        }
    }
    return handed;
}

} // namespace

class TestGlyphReads : public QObject {
    Q_OBJECT

    // One set of threads for all readings, as the program has.
    const ReadingThreads threads;

private Q_SLOTS:
    void shouldHaveDefaultValues() {
        GlyphReads reads(threads);
        QVERIFY(!reads.isReading());
        QCOMPARE(reads.count(), 0);
        QCOMPARE(reads.handedOver(), 0);
        GlyphRead read;
        QVERIFY(!reads.takeNext(read));
        reads.start(GlyphFiles());
        QVERIFY(!reads.isReading());
    }

    // The held files are let go one after another, in the order given, once every other file
    // has been read; before that, only what precedes the first held file is handed over.
    void handsOverInListOrder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("letGo");
        QTest::addColumn<QStringList>("whileHeld"); // handed over before the first is let go
        QTest::addColumn<QStringList>("handed");    // handed over in the end

        const QStringList four{"f1", "f2", "f3", "f4"};
        QTest::newRow("reads ending last to first")
            << four << QStringList{"f4", "f3", "f2", "f1"} << QStringList{} << four;
        QTest::newRow("one slow file holds up those after it")
            << four << QStringList{"f2"} << QStringList{"f1"} << four;
        QTest::newRow("the first fails") << QStringList{"bad1", "f2", "f3"} << QStringList{}
                                         << QStringList{"!bad1"} << QStringList{"!bad1"};
        QTest::newRow("one in the middle fails")
            << QStringList{"f1", "bad2", "f3"} << QStringList{} << QStringList{"f1", "!bad2"}
            << QStringList{"f1", "!bad2"};
        QTest::newRow("the last fails")
            << QStringList{"f1", "f2", "bad3"} << QStringList{} << QStringList{"f1", "f2", "!bad3"}
            << QStringList{"f1", "f2", "!bad3"};
        // The later failure is read first; the earlier one is the build's.
        QTest::newRow("a slow file fails, a later one fails at once")
            << QStringList{"f1", "bad-slow", "f3", "bad-fast", "f5"} << QStringList{"bad-slow"}
            << QStringList{"f1"} << QStringList{"f1", "!bad-slow"};
        QTest::newRow("a slow file, a later one fails")
            << QStringList{"f1", "f2", "bad3"} << QStringList{"f2"} << QStringList{"f1"}
            << QStringList{"f1", "f2", "!bad3"};
    }
    void handsOverInListOrder() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, letGo);
        QFETCH(QStringList, whileHeld);
        QFETCH(QStringList, handed);
        GatedLoader gates(&fakeRead);
        for (const QString &name : letGo)
            gates.hold(name);
        GlyphReads reads(threads);
        reads.setLoader(gates.loader());
        reads.start(pathsOf(files));
        QVERIFY(reads.isReading());

        // Every file not held is read; those in front of a failure at least (the reads may
        // stop after the first one found failing).
        const qsizetype firstFailure =
            files.indexOf(QRegularExpression(QStringLiteral("bad(?!-slow).*")));
        for (qsizetype n = 0; n < files.size(); ++n)
            if (!letGo.contains(files[n]) && (firstFailure < 0 || n <= firstFailure))
                QTRY_VERIFY2(gates.finished(files[n]) == 1, qPrintable(files[n]));
        // A read's result is handed over just after its read ends.
        QStringList got;
        QTRY_VERIFY((got += takeAll(reads, files), got.size() >= whileHeld.size()));
        QCOMPARE(got, whileHeld);

        for (const QString &name : letGo) {
            gates.letGo(name);
            QTRY_COMPARE(gates.finished(name), 1);
        }
        QTRY_VERIFY((got += takeAll(reads, files), !reads.isReading()));
        QCOMPARE(got, handed);
        QCOMPARE(reads.handedOver(), handed.size());
    }

    // All of a long list held at first: as many reads as allowed are under way together,
    // never more, and the list is handed over whole and in order once they are let go.
    void boundedNumberOfReadsAtOnce() {
        QStringList files;
        for (int i = 1; i <= 5 * GlyphReads::InFlight; ++i) {
            files << QStringLiteral("f%1").arg(i);
        }
        GatedLoader gates(&fakeRead);
        for (const QString &name : files)
            gates.hold(name);
        GlyphReads reads(threads);
        reads.setLoader(gates.loader());
        reads.start(pathsOf(files));
        QTRY_COMPARE(gates.startedInAll(), GlyphReads::InFlight);
        gates.letAllGo();
        QStringList got;
        QTRY_VERIFY((got += takeAll(reads, files), !reads.isReading()));
        QCOMPARE(got, files);
        QCOMPARE(gates.mostAtOnce(), GlyphReads::InFlight);
    }

    // A new reading, or stop(), ends the one under way: what it reads after that is never
    // handed over, nor told.
    void endedReadingDropsItsLateResults_data() {
        QTest::addColumn<bool>("byStop");
        QTest::newRow("another reading") << false;
        QTest::newRow("stopped") << true;
    }
    void endedReadingDropsItsLateResults() {
        QFETCH(bool, byStop);
        GatedLoader gates(&fakeRead);
        gates.hold(QStringLiteral("f1"));
        gates.hold(QStringLiteral("bad2"));
        GlyphReads reads(threads);
        reads.setLoader(gates.loader());
        QSignalSpy told(&reads, &GlyphReads::filesRead);
        reads.start(pathsOf({"f1", "bad2"}));
        QTRY_COMPARE(gates.started(QStringLiteral("bad2")), 1);

        const QStringList next{"f7", "f8"};
        if (byStop)
            reads.stop();
        else
            reads.start(pathsOf(next));
        QStringList got;
        if (!byStop)
            QTRY_VERIFY((got += takeAll(reads, next), !reads.isReading()));
        QCOMPARE(got, byStop ? QStringList{} : next);
        const qsizetype toldBefore = told.size();

        gates.letAllGo();
        QTRY_COMPARE(gates.finished(QStringLiteral("bad2")), 1);
        QTRY_COMPARE(gates.finished(QStringLiteral("f1")), 1);
        QCoreApplication::processEvents();
        QCOMPARE(takeAll(reads, next), QStringList{});
        QCOMPARE(told.size(), toldBefore);
        QVERIFY(!reads.isReading());
    }

    // The threads stay from one reading to the next, but a reading whose every read hangs
    // holds up no later one: its files are read on threads of their own.
    void hungReadingHoldsUpNoLaterOne() {
        QStringList hung;
        for (int i = 1; i <= 2 * GlyphReads::InFlight; ++i)
            hung << QStringLiteral("h%1").arg(i);
        GatedLoader gates(&fakeRead);
        for (const QString &name : hung)
            gates.hold(name);
        GlyphReads stuck(threads);
        stuck.setLoader(gates.loader());
        stuck.start(pathsOf(hung));
        QTRY_COMPARE(gates.startedInAll(), GlyphReads::InFlight);

        const QStringList next{"f1", "f2", "f3"};
        for (int round = 0; round < 2; ++round) {
            GlyphReads reads(threads);
            reads.setLoader(gates.loader());
            reads.start(pathsOf(next));
            QStringList got;
            QTRY_VERIFY((got += takeAll(reads, next), !reads.isReading()));
            QCOMPARE(got, next);
        }
        gates.letAllGo();
        QTRY_COMPARE(gates.finished(hung.first()), 1);
    }

    // A reader keeps the threads it was given: its readings go on after the handle they came
    // from has gone, and the threads go with the last handle, its reader's.
    void readerKeepsItsThreads() {
        std::optional<ReadingThreads> given(std::in_place);
        GlyphReads reads(*given);
        given.reset();
        const QStringList names{"f1", "f2", "f3", "f4", "f5"};
        reads.setLoader(&fakeRead);
        reads.start(pathsOf(names));
        QStringList got;
        QTRY_VERIFY((got += takeAll(reads, names), !reads.isReading()));
        QCOMPARE(got, names);
    }

    // The reader goes at once while a read hangs; the read, let go later, finds no one to
    // hand its file to and ends quietly.
    void goingDoesNotWaitForAHungRead() {
        GatedLoader gates(&fakeRead);
        gates.hold(QStringLiteral("hung"));
        auto reads = std::make_unique<GlyphReads>(threads);
        reads->setLoader(gates.loader());
        reads->start(pathsOf({"f1", "hung", "f3"}));
        QTRY_COMPARE(gates.started(QStringLiteral("hung")), 1);
        reads.reset();
        gates.letGo(QStringLiteral("hung"));
        QTRY_COMPARE(gates.finished(QStringLiteral("hung")), 1);
        QCoreApplication::processEvents();
    }
};

MOSAIKON_TEST_MAIN(TestGlyphReads)
#include "tst_glyphreads.moc"
