// The board's rebuild against its floors and a naive Qt board, for 100, 1,000 and 10,000
// glyph files of two kinds; scripts/bench.sh runs it on each platform and prints the table.
//
//   bench_board [--benchmark_filter=REGEX] [--benchmark_repetitions=N] [--results=FILE]
//                                                   the timed contestants, interleaved, each
//                                                   repetition run as one of the below
//   bench_board --contestant=NAME --glyph-root=DIR  one repetition of one; prints its ms
//   bench_board --memory --results=FILE             resident memory per board button
//   bench_board --live-resize --results=FILE        sizes built of a live resize (X11)
//   bench_board --toggles --results=FILE            the Disable and Group clicks at 10,000
//   bench_board --large --results=FILE              100,000 glyphs: start, wheel, toggles
//   bench_board --slow-storage --results=FILE       the window on slow storage (slowfs)
//   bench_board --following --results=FILE          following a folder being written to
//   bench_board --check --results=FILE              the glyph check of 10,000 files
//   bench_board --sheet --results=FILE              the contact sheet of 10,000 files
//   bench_board --report FILE...                    the table of all results, with targets
#include "support/BenchReport.h"
#include "support/Contestants.h"
#include "support/EventWait.h"
#include "support/GlyphFolders.h"
#include "support/LiveResize.h"
#include "support/MainWindowProbe.h"
#include "support/ResidentMemory.h"
#include "support/Responsiveness.h"

#include "app/FolderSheet.h"
#include "app/MosaikonMain.h"
#include "controls/SpeedButton.h"
#include "glyphs/ContactSheet.h"
#include "glyphs/GlyphCheckRun.h"
#include "glyphs/GlyphReads.h"
#include "widgets/Application.h"
#include "widgets/ScrollBox.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Kind = GlyphFolders::Kind;

GlyphFolders *folders = nullptr;

bool onX11() {
    return QGuiApplication::platformName() == u"xcb";
}

void runEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void showAndWait(QWidget *window) {
    window->show();
    QElapsedTimer t;
    t.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    runEventsFor(50);
}

// Until the window's board stands: its folder listed and every button placed.
void waitForBoard(TfmMain &fm) {
    while (MainWindowProbe(fm).isScanning() || MainWindowProbe(fm).isBuilding())
        EventWait::next();
}

// Everything the build left to do for the screen, through the normal paths: polishing,
// layout, the update request and its paint. On X11 one round trip more, so that the server
// has drawn what it was sent.
void paintNow() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    if (onX11())
        benchmark::DoNotOptimize(QCursor::pos());
}

// Between the builds of a contestant timed without its paint: the program paints after
// each build, so no build removes a board whose events are still queued.
void paintUntimed(benchmark::State &state) {
    state.PauseTiming();
    paintNow();
    state.ResumeTiming();
}

// On X11 the pointer rests on the board, or away from the window; Qt is told it moved.
void placePointer(QWidget *board, bool over) {
    if (!onX11())
        return;
    QCursor::setPos(over ? board->mapToGlobal(QPoint(60, 60)) : QPoint(2, 2));
    runEventsFor(50);
}

int iterationsFor(int count) {
    return count >= 10000 ? 1 : count >= 1000 ? 5 : 20;
}

void benchRead(benchmark::State &state, Kind kind, int count) {
    const QStringList files = folders->files(kind, count);
    for (auto _ : state)
        benchmark::DoNotOptimize(Contestants::readFiles(files));
}

void benchDecode(benchmark::State &state, Kind kind, int count) {
    QList<QByteArray> bytes;
    for (const QString &path : folders->files(kind, count)) {
        QFile f(path);
        bytes << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Contestants::decodeAll(bytes));
}

// The floor of a build: the same files read and decoded on the build's threads and taken in
// list order on this one, with no button made. They are taken as the build takes them: on a
// zero timer after the reads' signal, so that a file that comes while the taking waits is
// taken with the others, not after one more wake-up of this thread.
void benchThreadedRead(benchmark::State &state, Kind kind, int count) {
    const GlyphFiles files(QString(), folders->files(kind, count));
    GlyphReads reads{ReadingThreads()};
    QTimer take;
    take.setSingleShot(true);
    take.setInterval(0);
    QObject::connect(&reads, &GlyphReads::filesRead, &take, qOverload<>(&QTimer::start));
    qsizetype taken = 0;
    QObject::connect(&take, &QTimer::timeout, [&] {
        GlyphRead read;
        while (reads.takeNext(read))
            ++taken;
    });
    for (auto _ : state) {
        reads.start(files);
        while (reads.isReading())
            EventWait::next();
        benchmark::DoNotOptimize(taken);
    }
}

void benchBare(benchmark::State &state, int count) {
    Contestants::BoardWindow w;
    showAndWait(w.window());
    // Each timed build takes the place of one as large, as the program's rebuild does; the
    // second build untimed, so that the first timed one finds the heap as later ones do.
    for (int warm = 0; warm < 2; ++warm) {
        w.bareWidgets(count);
        paintNow();
    }
    placePointer(w.area(), true);
    for (auto _ : state) {
        w.bareWidgets(count);
        paintUntimed(state);
    }
}

void benchNaive(benchmark::State &state, Kind kind, int count, bool paint) {
    const QStringList files = folders->files(kind, count);
    Contestants::BoardWindow w;
    showAndWait(w.window());
    for (int warm = 0; warm < 2; ++warm) {
        w.naiveBoard(files);
        paintNow();
    }
    placePointer(w.area(), true);
    for (auto _ : state) {
        w.naiveBoard(files);
        if (paint)
            paintNow();
        else
            paintUntimed(state);
    }
    // What is left over (the timing ended with the loop) is not the next contestant's.
    paintNow();
}

void benchRebuild(benchmark::State &state, Kind kind, int count, bool paint, bool pointerOver) {
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(folders->folder(kind, count));
    showAndWait(&fm); // scans the folder and builds the board once
    waitForBoard(fm);
    MainWindowProbe(fm).BuildBoard();
    waitForBoard(fm);
    paintNow();
    placePointer(MainWindowProbe(fm).sbxGlyphs(), pointerOver);
    for (auto _ : state) {
        MainWindowProbe(fm).BuildBoard();
        waitForBoard(fm);
        if (paint)
            paintNow();
        else
            paintUntimed(state);
    }
    paintNow();
    state.counters["buttons"] = double(MainWindowProbe(fm).FileList().size());
}

// A contestant: its name ("build/generated/1000") and its timed loop.
struct Contestant {
    std::string name;
    std::function<void(benchmark::State &)> run;
    int iterations;
};

// The contestants for a board of count glyphs.
std::vector<Contestant> contestantsFor(int count) {
    const std::string n = std::to_string(count);
    const int iterations = iterationsFor(count);
    std::vector<Contestant> all;
    const auto add = [&](const std::string &name, std::function<void(benchmark::State &)> fn) {
        all.push_back({name, std::move(fn), iterations});
    };
    add("bare/any/" + n, [count](benchmark::State &s) { benchBare(s, count); });
    for (Kind kind : {Kind::Generated, Kind::Examples}) {
        const std::string set = std::string(GlyphFolders::name(kind)) + "/" + n;
        add("read/" + set, [=](benchmark::State &s) { benchRead(s, kind, count); });
        add("decode/" + set, [=](benchmark::State &s) { benchDecode(s, kind, count); });
        add("threaded-read/" + set,
            [=](benchmark::State &s) { benchThreadedRead(s, kind, count); });
        add("naive-build/" + set, [=](benchmark::State &s) { benchNaive(s, kind, count, false); });
        add("naive-paint/" + set, [=](benchmark::State &s) { benchNaive(s, kind, count, true); });
        add("build/" + set,
            [=](benchmark::State &s) { benchRebuild(s, kind, count, false, true); });
        add("paint/" + set, [=](benchmark::State &s) { benchRebuild(s, kind, count, true, true); });
        if (onX11())
            add("paint-away/" + set,
                [=](benchmark::State &s) { benchRebuild(s, kind, count, true, false); });
    }
    return all;
}

// Keeps the time of the one run, in ms per rebuild. Offscreen, all the work is the
// program's own: its processor time is what counts, and other work on the machine does not
// stretch it. Under an X server the server's work counts too: the time on the clock.
class TimeReporter : public benchmark::BenchmarkReporter {
public:
    double ms = NAN;

    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                ms = onX11() ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
    }
};

// One repetition of one contestant, in a process of its own; prints its time.
int runOneContestant(const QString &name) {
    for (int count : BenchReport::Counts)
        for (const Contestant &c : contestantsFor(count)) {
            if (QString::fromStdString(c.name) != name)
                continue;
            // The processor time of every thread: a build reads on threads of its own.
            benchmark::RegisterBenchmark(c.name.c_str(), c.run)
                ->Iterations(c.iterations)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
            TimeReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            if (!std::isfinite(reporter.ms))
                return 1;
            std::printf("%.6f\n", reporter.ms);
            return 0;
        }
    std::fprintf(stderr, "bench_board: no contestant %s\n", qPrintable(name));
    return 1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One repetition of the contestant in a process of its own: its ms, or NaN when it failed.
double runInOwnProcess(const QString &name) {
    QProcess one;
    one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    one.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--contestant=") + name,
               QStringLiteral("--glyph-root=") + folders->root()});
    const bool ran =
        one.waitForFinished(-1) && one.exitStatus() == QProcess::NormalExit && one.exitCode() == 0;
    bool isNumber = false;
    const double ms = one.readAllStandardOutput().trimmed().toDouble(&isNumber);
    return ran && isNumber ? ms : NAN;
}

// Keeps this process and the ones it starts to the processor it runs on. Each contestant's
// process would land on a processor of its own choosing: on a virtual machine those differ
// by up to twice, from one moment to the next, and a process placed where the one before it
// ran finds its caches warm.
void keepToThisProcessor() {
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    if (cpu >= 0)
        CPU_SET(cpu, &one);
    if (cpu < 0 || sched_setaffinity(0, sizeof one, &one) != 0)
        std::fprintf(stderr, "bench_board: cannot keep to one processor\n");
    else
        std::printf("on processor %d\n", cpu);
}

// Each repetition of each contestant runs in a process of its own, so that no contestant
// works on the heap another one left behind: in one process with the others, bare widgets
// of 10,000 took 127 ms against 76 ms on their own, with the same instructions. So the
// contestants of every number of glyphs take turns too, in a new order each round, and a
// machine that slows down for a while slows all of them alike, the small boards as the
// large ones they are compared with. Eleven rounds: with seven, a few slow repetitions of a
// board of 100 (2 ms a rebuild) moved its median by a quarter from run to run.
//   --benchmark_filter=REGEX       the contestants whose names it matches
//   --benchmark_repetitions=N      rounds, 11 unless given
int runContestants(const QStringList &args, const QString &results) {
    QRegularExpression filter;
    int rounds = 11;
    for (const QString &arg : args) {
        if (arg.startsWith(u"--benchmark_filter="))
            filter.setPattern(arg.mid(19));
        else if (arg.startsWith(u"--benchmark_repetitions="))
            rounds = std::max(1, arg.mid(24).toInt());
    }
    QStringList names;
    for (int count : BenchReport::Counts)
        for (const Contestant &c : contestantsFor(count))
            if (filter.match(QString::fromStdString(c.name)).hasMatch()) {
                names << QString::fromStdString(c.name);
                // The files are made here, once, before any contestant runs.
                for (Kind kind : {Kind::Generated, Kind::Examples})
                    if (names.back().contains(u'/' + QLatin1String(GlyphFolders::name(kind)) +
                                              u'/'))
                        folders->folder(kind, count);
            }
    if (names.isEmpty()) {
        std::fprintf(stderr, "bench_board: no contestant matches %s\n",
                     qPrintable(filter.pattern()));
        return 1;
    }

    keepToThisProcessor();
    std::mt19937 shuffle(std::random_device{}());
    std::map<QString, std::vector<double>> times;
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(names.begin(), names.end(), shuffle);
        for (const QString &name : std::as_const(names)) {
            const double ms = runInOwnProcess(name);
            if (!std::isfinite(ms)) {
                std::fprintf(stderr, "bench_board: %s failed\n", qPrintable(name));
                return 1;
            }
            times[name].push_back(ms);
            std::printf("%-40s round %2d: %10.3f ms\n", qPrintable(name), round + 1, ms);
            std::fflush(stdout);
        }
    }
    for (const auto &[name, values] : times) {
        std::printf("%-40s median of %zu: %10.3f ms\n", qPrintable(name), values.size(),
                    median(values));
        if (!results.isEmpty())
            BenchReport::append(results, QGuiApplication::platformName() + u'/' + name,
                                median(values));
    }
    return 0;
}

// Resident memory a board button costs: the growth from one board of example glyphs to a
// larger one, from 1,000 to 10,000 and from 10,000 to 100,000.
double memoryPerButton(int from, int to) {
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(folders->folder(Kind::Examples, from));
    const QString large = folders->folder(Kind::Examples, to);
    showAndWait(&fm);
    waitForBoard(fm);
    paintNow();
    const qint64 before = residentKiB();
    MainWindowProbe(fm).setGlyphDir(large);
    MainWindowProbe(fm).btnUpdateClick();
    waitForBoard(fm);
    paintNow();
    const qint64 after = residentKiB();
    const double perButton = double(after - before) / double(to - from);
    std::printf("resident memory: %lld KiB at %d buttons, %lld KiB at %d: %.2f KiB each\n",
                qlonglong(before), from, qlonglong(after), to, perButton);
    return perButton;
}

int measureMemory(const QString &results) {
    BenchReport::append(results, QStringLiteral("memory/per-button-kib"),
                        memoryPerButton(1000, 10000));
    BenchReport::append(results, QStringLiteral("memory/per-button-kib-100000"),
                        memoryPerButton(10000, 100000));
    return 0;
}

// A live resize: 50 sizes at 30 a second, the pointer on the board; the median of a few,
// each growing the window from its first size.
double liveResizeBuilt(int count) {
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(folders->folder(Kind::Generated, count));
    showAndWait(&fm);
    waitForBoard(fm);
    const QSize first = fm.size();
    std::vector<double> built;
    for (int round = 0; round < 5; ++round) {
        fm.resize(first);
        runEventsFor(300);
        placePointer(MainWindowProbe(fm).sbxGlyphs(), true);
        QList<QSize> sizes;
        for (int i = 0; i < 50; ++i)
            sizes << first + QSize(3 * (i + 1), 2 * (i + 1));
        const int n = liveResize(&fm, sizes, 33);
        std::printf("live resize at %d glyphs: %d of %d sizes built\n", count, n,
                    int(sizes.size()));
        if (n < 0)
            return NAN;
        built.push_back(n);
    }
    return median(built);
}

int measureLiveResize(const QString &results) {
    if (!onX11()) {
        std::fprintf(stderr, "bench_board: --live-resize needs an X server\n");
        return 1;
    }
    for (int count : {1000, 10000}) {
        const double built = liveResizeBuilt(count);
        if (!std::isfinite(built))
            return 1;
        BenchReport::append(results,
                            count == 1000 ? QStringLiteral("resize/built")
                                          : QStringLiteral("resize/built-%1").arg(count),
                            built);
    }
    return 0;
}

// The time of each call of step with the paint it asks for, in ms.
std::vector<double> timedWithPaint(int times, const std::function<void()> &step) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        paintNow();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// What the two board toggles of a shown window cost: each click with the paint it asks for,
// the median of a few, turned on and off again; written under prefix + "disable-on" etc.
void measureTogglesOf(TfmMain &fm, const QString &prefix, const QString &results) {
    for (TSpeedButton *toggle :
         {MainWindowProbe(fm).btnDisable(), MainWindowProbe(fm).btnGroup()}) {
        const QString name = toggle == MainWindowProbe(fm).btnDisable() ? QStringLiteral("disable")
                                                                        : QStringLiteral("group");
        std::vector<double> on;
        std::vector<double> off;
        for (int round = 0; round < 5; ++round)
            for (std::vector<double> *times : {&on, &off})
                times->push_back(timedWithPaint(1, [toggle] { toggle->click(); }).front());
        for (auto [times, state] : {std::pair{&on, "on"}, std::pair{&off, "off"}}) {
            const double ms = median(*times);
            std::printf("%s %s: %.2f ms\n", qPrintable(name), state, ms);
            BenchReport::append(results, prefix + name + u'-' + QLatin1String(state), ms);
        }
    }
}

// The toggles at 10,000 glyphs.
int measureToggles(const QString &results) {
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(folders->folder(Kind::Generated, 10000));
    showAndWait(&fm);
    waitForBoard(fm);
    placePointer(MainWindowProbe(fm).sbxGlyphs(), true);
    paintNow();
    std::printf("at 10,000 glyphs:\n");
    measureTogglesOf(fm, QGuiApplication::platformName() + QStringLiteral("/toggle/"), results);
    return 0;
}

// A board of 100,000 glyphs: from making the window to its painted board, a notch of the
// wheel over the board with its paint (the median of 21, from the middle of the board), and
// the two toggles.
int measureLarge(const QString &results) {
    constexpr int Count = 100000;
    const QString folder = folders->folder(Kind::Generated, Count); // made before the clock
    const QString prefix = QGuiApplication::platformName() + QStringLiteral("/large/");

    QElapsedTimer clock;
    clock.start();
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(folder);
    fm.show();
    while (!(fm.windowHandle() && fm.windowHandle()->isExposed()) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The window shows before its board is read: the clock runs until the board is complete.
    while (MainWindowProbe(fm).isScanning())
        EventWait::next();
    const double scanned = double(clock.nsecsElapsed()) / 1e6;
    waitForBoard(fm);
    paintNow();
    const double start = double(clock.nsecsElapsed()) / 1e6;
    std::printf("folder scanned at %.1f ms\n", scanned);
    std::printf("start to painted board at 100,000 glyphs: %.1f ms (%lld buttons)\n", start,
                qlonglong(MainWindowProbe(fm).FileList().size()));
    BenchReport::append(results, prefix + QStringLiteral("start"), start);

    placePointer(MainWindowProbe(fm).sbxGlyphs(), true);
    paintNow();
    QScrollBar *bar = MainWindowProbe(fm).sbxGlyphs()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    paintNow();
    QWidget *view = MainWindowProbe(fm).sbxGlyphs()->viewport();
    const QPointF at(60, 60);
    const std::vector<double> notches = timedWithPaint(21, [&] {
        QWheelEvent notch(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &notch);
    });
    const double wheel = median(notches);
    std::printf("wheel notch at 100,000 glyphs: %.2f ms\n", wheel);
    BenchReport::append(results, prefix + QStringLiteral("wheel"), wheel);

    std::printf("at 100,000 glyphs:\n");
    measureTogglesOf(fm, prefix, results);
    return 0;
}

// The glyph check of 10,000 generated files, every file read and judged: the median of a
// few, each reading the files anew.
int measureCheck(const QString &results) {
    const QString folder = folders->folder(Kind::Generated, 10000);
    QStringList names;
    for (const QString &path : folders->files(Kind::Generated, 10000))
        names << path.mid(folder.size());
    std::vector<double> times;
    // The threads stay from one round to the next, as the program's do.
    const ReadingThreads threads;
    for (int round = 0; round < 5; ++round) {
        GlyphCheckRun run(threads);
        QEventLoop loop;
        QObject::connect(&run, &GlyphCheckRun::finished, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        run.start(GlyphFiles(folder, names));
        loop.exec();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        std::printf("check of 10,000 glyphs, round %d: %.1f ms, %lld findings\n", round + 1,
                    times.back(), qlonglong(run.findings().size()));
    }
    BenchReport::append(results, QStringLiteral("check/generated/10000"), median(times));
    return 0;
}

// The contact sheet of 10,000 generated files, written to its pages: the median of a few.
int measureSheet(const QString &results) {
    constexpr int Count = 10000;
    const QString folder = folders->folder(Kind::Generated, Count);
    const QTemporaryDir out;
    const QString sheet = out.filePath(QStringLiteral("sheet.png"));
    // The names of the pages written, which the program prints, are not the figures.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> names(std::fopen("/dev/null", "w"),
                                                                 &std::fclose);
    if (!names)
        return 1;
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        if (writeFolderSheet(folder, sheet, names.get(), stderr) != 0)
            return 1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        qint64 bytes = 0;
        for (const QString &page : ContactSheet::pageFiles(sheet, Count))
            bytes += QFileInfo(page).size();
        std::printf("sheet of 10,000 glyphs, round %d: %.1f ms, %lld bytes\n", round + 1,
                    times.back(), qlonglong(bytes));
    }
    BenchReport::append(results, QStringLiteral("sheet/generated/10000"), median(times));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QString results;
    QStringList reportFiles;
    bool report = false;
    bool memory = false;
    bool resize = false;
    bool toggles = false;
    bool large = false;
    bool slowStorage = false;
    bool following = false;
    bool check = false;
    bool sheet = false;
    QString contestant;
    QString glyphRoot;
    QStringList contestantArgs;
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--results="))
            results = QFile::decodeName(arg.mid(10));
        else if (arg == "--report")
            report = true;
        else if (arg == "--memory")
            memory = true;
        else if (arg == "--live-resize")
            resize = true;
        else if (arg == "--toggles")
            toggles = true;
        else if (arg == "--large")
            large = true;
        else if (arg == "--slow-storage")
            slowStorage = true;
        else if (arg == "--following")
            following = true;
        else if (arg == "--check")
            check = true;
        else if (arg == "--sheet")
            sheet = true;
        else if (arg.startsWith("--contestant="))
            contestant = QString::fromLocal8Bit(arg.mid(13));
        else if (arg.startsWith("--glyph-root="))
            glyphRoot = QFile::decodeName(arg.mid(13));
        else if (arg.startsWith("--benchmark_"))
            contestantArgs << QString::fromLocal8Bit(arg);
        else if (report)
            reportFiles << QFile::decodeName(arg);
        else
            rest.push_back(argv[i]);
    }
    if (report) {
        // A missed target is a finding, not a failure of the run.
        BenchReport::print(BenchReport::read(reportFiles), stdout);
        return 0;
    }

    // The window reads and writes its settings file: keep it away from the user's.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Without a runtime folder Qt warns once per process, and the bench starts hundreds.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString run = home.filePath(QStringLiteral("run"));
        if (QDir().mkdir(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int count = int(rest.size());
    TApplication app(count, rest.data());
    app.setTitle(QStringLiteral("Mosaikon"));
    std::unique_ptr<GlyphFolders> made = glyphRoot.isEmpty()
                                             ? std::make_unique<GlyphFolders>()
                                             : std::make_unique<GlyphFolders>(glyphRoot);
    folders = made.get();

    if (memory)
        return measureMemory(results);
    if (resize)
        return measureLiveResize(results);
    if (toggles)
        return measureToggles(results);
    if (large)
        return measureLarge(results);
    if (slowStorage)
        return Responsiveness::measureSlowStorage(*folders, results);
    if (following)
        return Responsiveness::measureFollowing(*folders, results);
    if (check)
        return measureCheck(results);
    if (sheet)
        return measureSheet(results);
    if (!contestant.isEmpty()) {
        benchmark::Initialize(&count, rest.data());
        return runOneContestant(contestant);
    }
    return runContestants(contestantArgs, results);
}
