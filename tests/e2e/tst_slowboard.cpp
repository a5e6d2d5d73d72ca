// The real program on a folder of slow storage (the slowfs helper answers every call late and
// can hold the opening of one file, or every call): the window is there at once, the board
// fills in from its top while the rest is read, the window closes at once while a file is
// still held, a glyph read late under a pointer that rests there shows the hot look, and the
// complete board is the one the same folder gives on fast storage. On a mount that never
// answers, named on the command line, stored, or the chooser's start, the window shows and
// quits all the same.
#include "XSession.h"

#include "support/BmpWriter.h"
#include "support/SlowMount.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Program = QStringLiteral(MOSAIKON_PROGRAM);
// How long the helper may hold what it holds, should a test fail to let it go.
constexpr int Watchdog = 60000;
// The board in the client area at the designed size.
constexpr QRect Board{5, 56, 527, 343};
// The button that opens the folder chooser, in the client area.
constexpr QPoint FolderChooser{5 + 493 + 12, 5 + 17 + 12};

// Glyph n: a square of a colour of its own on an olive ground, so that every button differs.
QColor colourOf(int n) {
    return QColor::fromHsv((n * 37) % 360, 255, 255).toRgb();
}

bool writeGlyphs(const QString &dir, int count) {
    for (int n = 0; n < count; ++n) {
        QImage img = BmpWriter::filled(16, 16, QColor(128, 128, 0));
        QPainter(&img).fillRect(3, 3, 10, 10, colourOf(n));
        if (!BmpWriter::write(dir + QStringLiteral("/g%1.bmp").arg(n, 3, 10, QChar(u'0')), img, 24))
            return false;
    }
    return true;
}

QStringList settingsOn(const QString &folder) {
    return {QStringLiteral("[Config]"),  QStringLiteral("Path=") + folder + u'/',
            QStringLiteral("Left=239"),  QStringLiteral("Top=152"),
            QStringLiteral("Width=545"), QStringLiteral("Height=474")};
}

// Board button n of a 16-column board, in the client area.
QRect cellOf(int n) {
    return {Board.x() + 5 + (n % 16) * 31, Board.y() + 5 + (n / 16) * 31, 26, 26};
}

// Whether board button n shows its glyph.
bool shows(ProgramRun &run, int n) {
    return run.grabClient().pixel(cellOf(n).center()) == colourOf(n).rgb();
}

} // namespace

class TestSlowBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(tmp->filePath(QStringLiteral("back"))));
        mnt = tmp->filePath(QStringLiteral("mnt"));
    }
    void cleanup() {
        slow.reset();
        tmp.reset();
    }

    void windowShowsAndQuitsWhileTheBoardIsRead() {
        QVERIFY(writeGlyphs(tmp->filePath(QStringLiteral("back")), 60));
        if (const QString why = mountSlowly({.delayMs = 10, .holdListings = false}, u"g030.bmp"_qs);
            !why.isEmpty())
            QSKIP(qPrintable(why));
        ProgramRun run(Program, settingsOn(mnt), tmp->path());
        QVERIFY(!run.windowId().isEmpty());
        QVERIFY(!slow->released());
        // The glyphs in front of the held one come in meanwhile; none after it.
        QTRY_VERIFY_WITH_TIMEOUT(shows(run, 29), 30000);
        QVERIFY(!shows(run, 30));
        QVERIFY(!shows(run, 31));
        // The window goes at once, while the read is still held. The process itself ends
        // once the file system answers: the system keeps a process whose thread waits for
        // a FUSE call until that call is answered.
        XSession::run(QStringLiteral("xdotool"),
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), run.windowId()});
        run.key(QStringLiteral("Return"));
        QVERIFY(run.windowGone(QStringLiteral("Mosaikon")));
        QVERIFY(!slow->released());
        slow->release();
        QVERIFY(run.waitForExit());
    }

    // The button of a file read late, under a pointer that rests there all the while, shows
    // the hot look as soon as it is there: the look it has after the pointer has moved off
    // and back onto it.
    void buttonReadLateUnderTheRestingPointerIsHot() {
        QVERIFY(writeGlyphs(tmp->filePath(QStringLiteral("back")), 40));
        if (const QString why = mountSlowly({.delayMs = 10, .holdListings = false}, u"g030.bmp"_qs);
            !why.isEmpty())
            QSKIP(qPrintable(why));
        ProgramRun run(Program, settingsOn(mnt), tmp->path());
        QVERIFY(!run.windowId().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(shows(run, 29), 30000);
        const QRect cell = cellOf(30);
        run.moveTo(cell.center());
        QVERIFY(!shows(run, 30));
        slow->release();
        QTRY_VERIFY_WITH_TIMEOUT(shows(run, 30), 30000);
        // Its frame and face above the glyph, clear of a hint shown below the pointer.
        const QRect top(cell.topLeft(), QSize(cell.width(), 8));
        const QImage rested = run.grabClient().copy(top);
        run.moveTo(cell.bottomRight() + QPoint(3, 3));
        QTRY_VERIFY_WITH_TIMEOUT(run.grabClient().copy(top) != rested, 10000);
        run.moveTo(cell.center());
        QTRY_COMPARE_WITH_TIMEOUT(run.grabClient().copy(top), rested, 10000);
        QVERIFY(run.quitWithEnter());
    }

    void completeBoardIsTheFastStoragesBoard() {
        constexpr int Count = 120;
        QVERIFY(writeGlyphs(tmp->filePath(QStringLiteral("back")), Count));
        QImage fast;
        {
            ProgramRun run(Program, settingsOn(tmp->filePath(QStringLiteral("back"))), tmp->path());
            QVERIFY(!run.windowId().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(shows(run, Count - 1), 30000);
            fast = run.grabClient().copy(Board);
            QVERIFY(run.quitWithEnter());
        }
        if (const QString why = mountSlowly({.delayMs = 10, .holdListings = false}); !why.isEmpty())
            QSKIP(qPrintable(why));
        ProgramRun run(Program, settingsOn(mnt), tmp->path());
        QVERIFY(!run.windowId().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(run.grabClient().copy(Board) == fast, 60000);
        QVERIFY(run.quitWithEnter());
    }

    void windowShowsAndQuitsOnAMountThatNeverAnswers_data() {
        QTest::addColumn<bool>("named");   // the folder named on the command line, or stored
        QTest::addColumn<bool>("chooser"); // and the chooser opened on it
        QTest::newRow("named on the command line") << true << false;
        QTest::newRow("the stored folder") << false << false;
        QTest::newRow("the chooser's start") << false << true;
    }

    void windowShowsAndQuitsOnAMountThatNeverAnswers() {
        QFETCH(bool, named);
        QFETCH(bool, chooser);
        const QString back = tmp->filePath(QStringLiteral("back"));
        QVERIFY(QDir().mkpath(back + QStringLiteral("/icons")));
        QVERIFY(writeGlyphs(back + QStringLiteral("/icons"), 3));
        const QString stored = tmp->filePath(QStringLiteral("stored"));
        QVERIFY(QDir().mkpath(stored));
        if (const QString why = mountSlowly({.holdAll = true}); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The folder is only named, never looked at, from this thread.
        const QString folder = mnt + QStringLiteral("/icons");
        // The sanitizers' leak check at the end of the program stops every thread, so it waits
        // for the folder's scan until the mount answers, and the scan then runs on while the
        // program's statics go: a report of the check's own making.
        const QByteArray sanitizers = qgetenv("ASAN_OPTIONS");
        if (!named && !sanitizers.isEmpty())
            qputenv("ASAN_OPTIONS", sanitizers + ":detect_leaks=0");
        const auto restore = qScopeGuard([&] {
            if (!sanitizers.isEmpty())
                qputenv("ASAN_OPTIONS", sanitizers);
        });
        ProgramRun run(Program, settingsOn(named ? stored : folder), tmp->path(),
                       named ? QStringList{folder} : QStringList{});
        QVERIFY(!run.windowId().isEmpty());
        QVERIFY(!slow->released());
        if (chooser) {
            run.clickAt(FolderChooser);
            const QString dialog = run.waitForWindow(QStringLiteral("Select Directory"));
            QVERIFY(!dialog.isEmpty());
            XSession::run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
            run.key(QStringLiteral("Escape"));
            QVERIFY(run.windowGone(QStringLiteral("Select Directory")));
        }
        XSession::run(QStringLiteral("xdotool"),
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), run.windowId()});
        run.key(QStringLiteral("Return"));
        QVERIFY(run.windowGone(QStringLiteral("Mosaikon")));
        QVERIFY(!slow->released());
        // The window's thread asked the mount nothing; threads of its own wait for it.
        QCOMPARE(slow->callsOf(run.processId()), QStringList());
        slow->release();
        QVERIFY(run.waitForExit());
        // A folder named but never found to be one is not the one kept for the next start.
        QVERIFY(readLines(run.iniPath())
                    .contains(QStringLiteral("Path=") + (named ? stored : folder) + u'/'));
    }

private:
    // Mounts the backing folder slowly; why not, where that cannot be done here.
    QString mountSlowly(SlowMount::Options options, const QString &holdOpensOf = QString()) {
        QString skip;
        slow = mountSlowFs(tmp->filePath(QStringLiteral("back")), mnt, options, holdOpensOf,
                           Watchdog, skip);
        return skip;
    }

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<SlowMount> slow;
    QString mnt;
};

int main(int argc, char *argv[]) {
    return XSession::runTests(argc, argv, [](int argc, char **argv) {
        TestSlowBoard tc;
        return QTest::qExec(&tc, argc, argv);
    });
}

#include "tst_slowboard.moc"
