// The memory budget of decoded pixels: claims wait for room in the order they were made, one
// larger than the budget is granted alone, a wait can be given up, and a loaded image keeps
// its claim as long as its pixels live. Then the folder of files whose headers claim far more
// than they hold, read by the board and the check at once, by --check and by --sheet, each in
// a process of its own whose peak memory is measured.
#include "app/MosaikonMain.h"
#include "glyphs/GlyphCheckRun.h"
#include "graphics/Bitmap.h"
#include "graphics/PixelBudget.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/TextFiles.h"
#include "widgets/Application.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>

namespace {

constexpr qint64 MiB = qint64(1) << 20;
constexpr int Watchdog = 120000;

// A claim made on a thread of its own, which may wait; held until released, and given up
// when it is stopped (or this object goes) before it is granted.
class PendingClaim {
public:
    PendingClaim(const std::shared_ptr<PixelBudget> &budget, qint64 bytes)
        : thread([this, budget, bytes] {
            PixelBudget::Claim claim = budget->claim(bytes, stopping.get_token());
            granted = claim.granted();
            done = true;
            std::unique_lock lock(mutex);
            letGo.wait(lock, [this] { return released; });
        }) {}
    ~PendingClaim() {
        stop();
        release();
        thread.join();
    }

    bool isGranted() const { return done && granted; }
    bool isDone() const { return done; }
    void stop() { stopping.request_stop(); }
    void release() {
        {
            const std::lock_guard lock(mutex);
            released = true;
        }
        letGo.notify_all();
    }

private:
    std::stop_source stopping;
    std::atomic<bool> done{false};
    std::atomic<bool> granted{false};
    std::mutex mutex;
    std::condition_variable letGo;
    bool released = false;
    std::thread thread;
};

// A 62-byte file of 16 bits a pixel whose header claims 3 x 11,000,000 pixels, of which it
// holds one row: left to Qt's reader, it decodes into 132 MB of 32-bit pixels.
QByteArray bombFile() {
    QByteArray bytes(62, '\0');
    const auto put32 = [&bytes](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 62);
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    put32(22, 11000000);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(16, bytes.data() + 28);
    return bytes;
}

// The largest peak memory of the child processes that have ended so far.
qint64 childrensPeak() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The child's part of boardAndCheckAtOnce: the board and the check of folder at once; 0 when
// both came to their end without an error box.
int boardAndCheckOf(const QString &folder) {
    BoardWindow w;
    // On the window's threads, within the window's budget, as the check's window reads.
    GlyphCheckRun check(w.probe().readingThreads());
    w.probe().setGlyphDir(folder);
    w.fm->resize(537, 440);
    w.fm->show();
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    check.start(GlyphFiles(folder, names));
    if (!waitForBoard(*w.fm, Watchdog) ||
        !QTest::qWaitFor([&] { return !check.isRunning(); }, Watchdog))
        return 3;
    if (!w.dialogs.seen().isEmpty() || w.buttons().size() != names.size() ||
        check.done() != names.size())
        return 4;
    return 0;
}

} // namespace

class TestPixelBudget : public QObject {
    Q_OBJECT

public:
    explicit TestPixelBudget(QString self)
        : self(std::move(self)) {}

private:
    QString self;
    QTemporaryDir tmp;

    QString bombFolder() {
        const QString folder = tmp.filePath(QStringLiteral("bombs")) + u'/';
        if (!QDir(folder).exists()) {
            QDir().mkpath(folder);
            for (int i = 0; i < 40; ++i)
                writeBytes(folder + QStringLiteral("b%1.bmp").arg(i, 2, 10, QChar(u'0')),
                           bombFile());
        }
        return folder;
    }

private Q_SLOTS:
    // A claim is granted at once where it fits beside those held, or into an empty budget
    // whatever its size; otherwise it waits until enough is given back.
    void claimsWaitForRoom_data() {
        QTest::addColumn<QList<qint64>>("held");
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<int>("grantedAfter"); // claims held given back first; 0: at once
        QTest::newRow("fits beside") << QList<qint64>{60} << qint64(40) << 0;
        QTest::newRow("no room") << QList<qint64>{60, 30} << qint64(50) << 1;
        QTest::newRow("more than the budget, nothing held") << QList<qint64>{} << qint64(150) << 0;
        QTest::newRow("more than the budget, waits for all")
            << QList<qint64>{10, 20} << qint64(150) << 2;
        QTest::newRow("beside one larger than the budget") << QList<qint64>{150} << qint64(1) << 1;
    }
    void claimsWaitForRoom() {
        QFETCH(QList<qint64>, held);
        QFETCH(qint64, asked);
        QFETCH(int, grantedAfter);
        const auto budget = std::make_shared<PixelBudget>(100);
        std::vector<PixelBudget::Claim> claims;
        for (const qint64 bytes : held)
            claims.push_back(budget->claim(bytes));
        PendingClaim pending(budget, asked);
        for (int n = 0; n < grantedAfter; ++n) {
            QTRY_COMPARE(budget->waiting(), 1);
            QVERIFY(!pending.isDone());
            claims[std::size_t(n)] = {};
        }
        QTRY_VERIFY(pending.isGranted());
        QCOMPARE(
            budget->inUse(), asked + [&] {
                qint64 sum = 0;
                for (const PixelBudget::Claim &c : claims)
                    sum += c.bytes();
                return sum;
            }());
    }

    // Claims are granted in the order they were made: a small one that would fit waits
    // behind a large one that waits for room.
    void largeClaimIsNotOvertaken() {
        const auto budget = std::make_shared<PixelBudget>(100);
        PixelBudget::Claim held = budget->claim(60);
        PendingClaim large(budget, 150);
        QTRY_COMPARE(budget->waiting(), 1);
        PendingClaim small(budget, 10);
        QTRY_COMPARE(budget->waiting(), 2);
        held = {};
        QTRY_VERIFY(large.isGranted());
        QCOMPARE(budget->waiting(), 1);
        QVERIFY(!small.isDone());
        large.release();
        QTRY_VERIFY(small.isGranted());
        QCOMPARE(budget->inUse(), 10);
    }

    // A wait given up is no claim, and the claims behind it go on.
    void stoppedWaitIsGivenUp() {
        const auto budget = std::make_shared<PixelBudget>(100);
        PixelBudget::Claim held = budget->claim(90);
        PendingClaim given(budget, 50);
        QTRY_COMPARE(budget->waiting(), 1);
        PendingClaim next(budget, 10);
        QTRY_COMPARE(budget->waiting(), 2);
        given.stop();
        QTRY_VERIFY(given.isDone());
        QVERIFY(!given.isGranted());
        QTRY_VERIFY(next.isGranted());
        QCOMPARE(budget->inUse(), 100);
    }

    // A bitmap loaded within a budget keeps its claim while any copy of its image lives,
    // whichever thread frees it last; a load whose wait for room is given up gives nothing.
    void imageKeepsItsClaim() {
        const auto budget = std::make_shared<PixelBudget>(100 * MiB);
        const QString path = tmp.filePath(QStringLiteral("glyph.bmp"));
        QVERIFY(BmpWriter::write(path, BmpWriter::filled(100, 100, Qt::red), 24));
        LoadOptions options;
        options.budget = budget;
        TBitmap bmp = LoadBitmap(path, options);
        QVERIFY(!bmp.isEmpty());
        // The 24-bit pixels and room for a 32-bit copy of them.
        const qint64 claimed = budget->inUse();
        QVERIFY(claimed >= 100 * 100 * 7);
        QImage copy = bmp.image;
        bmp = TBitmap();
        QCOMPARE(budget->inUse(), claimed);
        std::thread([image = std::move(copy)]() mutable { image = QImage(); }).join();
        QCOMPARE(budget->inUse(), 0);

        PixelBudget::Claim full = budget->claim(budget->capacity());
        std::stop_source stop;
        options.stop = stop.get_token();
        std::atomic<bool> loaded{false};
        TBitmap waited;
        std::thread load([&] {
            waited = LoadBitmap(path, options);
            loaded = true;
        });
        QTRY_COMPARE(budget->waiting(), 1);
        stop.request_stop();
        QTRY_VERIFY(loaded);
        load.join();
        QVERIFY(waited.isEmpty());
        QCOMPARE(budget->inUse(), budget->capacity());
    }

    // The files whose headers claim 33 million pixels each: each way of reading them stays
    // within the budget and the program's own memory, far below what the files claim
    // (5.3 GB).
    void bombFolderStaysWithinBudget_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("board and check at once") << "board";
        QTest::newRow("--check") << "--check";
        QTest::newRow("--sheet") << "--sheet";
    }
    void bombFolderStaysWithinBudget() {
        QFETCH(QString, how);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the memory of a sanitizer build is not the program's");
#endif
        const QString folder = bombFolder();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (how == u"board") {
            p.start(self, {QStringLiteral("--board-and-check-of"), folder});
        } else {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            p.setProcessEnvironment(env);
            QStringList arguments{how};
            if (how == u"--sheet")
                arguments << tmp.filePath(QStringLiteral("sheet.png"));
            p.start(QStringLiteral(MOSAIKON_PROGRAM), arguments << folder);
        }
        QVERIFY(p.waitForFinished(Watchdog));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // The check finds every file's one image all of one colour.
        QCOMPARE(p.exitCode(), how == u"--check" ? 1 : 0);
        // No child of this test has taken more.
        const qint64 peak = childrensPeak();
        QVERIFY2(peak < 300 * MiB, qPrintable(QStringLiteral("%1 MB").arg(peak / MiB)));
    }
};

int main(int argc, char *argv[]) {
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Mosaikon"));
    if (argc == 3 && std::strcmp(argv[1], "--board-and-check-of") == 0)
        return boardAndCheckOf(QString::fromLocal8Bit(argv[2]));
    TestPixelBudget tc(QCoreApplication::applicationFilePath());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_pixelbudget.moc"
