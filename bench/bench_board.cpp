// The board's rebuild against its floors and a naive Qt board, for 100, 1,000 and 10,000
// glyph files of two kinds; scripts/bench.sh runs it on each platform and prints the table.
//
//   bench_board [benchmark flags] [--results=FILE]   the timed contestants, interleaved
//   bench_board --memory --results=FILE             resident memory per board button
//   bench_board --live-resize --results=FILE        sizes built of a live resize (X11)
//   bench_board --toggles --results=FILE            the Disable and Group clicks at 10,000
//   bench_board --report FILE...                    the table of all results, with targets
#include "support/BenchReport.h"
#include "support/Contestants.h"
#include "support/GlyphFolders.h"
#include "support/LiveResize.h"
#include "support/ResidentMemory.h"

#include "app/MosaikonMain.h"
#include "platform/Application.h"
#include "platform/ScrollBox.h"
#include "platform/SpeedButton.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

void benchBare(benchmark::State &state, int count) {
    Contestants::BoardWindow w;
    showAndWait(w.window());
    // Each timed build takes the place of one as large, as the program's rebuild does.
    w.bareWidgets(count);
    paintNow();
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
    w.naiveBoard(files);
    paintNow();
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
    fm.GlyphDir = folders->folder(kind, count);
    showAndWait(&fm); // scans the folder and builds the board once
    placePointer(fm.sbxGlyphs, pointerOver);
    for (auto _ : state) {
        fm.BuildBoard();
        if (paint)
            paintNow();
        else
            paintUntimed(state);
    }
    paintNow();
    state.counters["buttons"] = double(fm.FileList.size());
}

// The contestants for a board of count glyphs.
void registerContestants(int count) {
    const std::string n = std::to_string(count);
    const int iterations = iterationsFor(count);
    const auto add = [iterations](const std::string &name, auto &&fn) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("bare/any/" + n, [count](benchmark::State &s) { benchBare(s, count); });
    for (Kind kind : {Kind::Generated, Kind::Examples}) {
        const std::string set = std::string(GlyphFolders::name(kind)) + "/" + n;
        add("read/" + set, [=](benchmark::State &s) { benchRead(s, kind, count); });
        add("decode/" + set, [=](benchmark::State &s) { benchDecode(s, kind, count); });
        add("naive-build/" + set, [=](benchmark::State &s) { benchNaive(s, kind, count, false); });
        add("naive-paint/" + set, [=](benchmark::State &s) { benchNaive(s, kind, count, true); });
        add("build/" + set,
            [=](benchmark::State &s) { benchRebuild(s, kind, count, false, true); });
        add("paint/" + set, [=](benchmark::State &s) { benchRebuild(s, kind, count, true, true); });
        if (onX11())
            add("paint-away/" + set,
                [=](benchmark::State &s) { benchRebuild(s, kind, count, true, false); });
    }
}

// Keeps the median of each contestant, in ms per rebuild. Offscreen, all the work is the
// program's own: its processor time is what counts, and other work on the machine does not
// stretch it. Under an X server the server's work counts too: the time on the clock.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> medians;
    bool clockTime = onX11();

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            // A single repetition reports no aggregates; its one run is its median.
            if (median || (r.run_type == Run::RT_Iteration && r.repetitions <= 1))
                medians.insert(QString::fromStdString(r.run_name.function_name),
                               clockTime ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime());
        }
    }
};

int runContestants(int argc, char **argv, const QString &results) {
    // Interleaved repetitions unless told otherwise, so that a machine busy with other work
    // slows every contestant alike. Eleven: with seven, a few slow repetitions of a board of
    // 100 (2 ms a rebuild) moved its median by a quarter from run to run.
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=11";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    for (std::string *flag : {&repetitions, &interleave, &aggregates}) {
        const std::string name = flag->substr(0, flag->find('='));
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::strncmp(argv[i], name.c_str(), name.size()) == 0;
        if (!given)
            args.insert(args.begin() + 1, flag->data());
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    // One number of glyphs at a time: the contestants compared with each other run
    // interleaved, and a large board's aftermath does not weigh on a small one's time.
    for (int glyphs : BenchReport::Counts) {
        benchmark::ClearRegisteredBenchmarks();
        registerContestants(glyphs);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    for (auto it = reporter.medians.cbegin(); it != reporter.medians.cend(); ++it)
        if (!results.isEmpty())
            BenchReport::append(results, QGuiApplication::platformName() + u'/' + it.key(),
                                it.value());
    return 0;
}

// Resident memory a board button costs: the growth from 1,000 to 10,000 example glyphs.
int measureMemory(const QString &results) {
    TfmMain fm;
    fm.GlyphDir = folders->folder(Kind::Examples, 1000);
    const QString large = folders->folder(Kind::Examples, 10000);
    showAndWait(&fm);
    paintNow();
    const qint64 before = residentKiB();
    fm.GlyphDir = large;
    fm.ScanFolder();
    fm.BuildBoard();
    paintNow();
    const qint64 after = residentKiB();
    const double perButton = double(after - before) / 9000.0;
    std::printf("resident memory: %lld KiB at 1,000 buttons, %lld KiB at 10,000: %.2f KiB each\n",
                qlonglong(before), qlonglong(after), perButton);
    BenchReport::append(results, QStringLiteral("memory/per-button-kib"), perButton);
    return 0;
}

// A live resize at 1,000 glyphs: 50 sizes at 30 a second, the pointer on the board; the
// median of a few, each growing the window from its first size.
int measureLiveResize(const QString &results) {
    if (!onX11()) {
        std::fprintf(stderr, "bench_board: --live-resize needs an X server\n");
        return 1;
    }
    TfmMain fm;
    fm.GlyphDir = folders->folder(Kind::Generated, 1000);
    showAndWait(&fm);
    const QSize first = fm.size();
    std::vector<int> built;
    for (int round = 0; round < 5; ++round) {
        fm.resize(first);
        runEventsFor(300);
        placePointer(fm.sbxGlyphs, true);
        QList<QSize> sizes;
        for (int i = 0; i < 50; ++i)
            sizes << first + QSize(3 * (i + 1), 2 * (i + 1));
        built.push_back(liveResize(&fm, sizes, 33));
        std::printf("live resize: %d of %d sizes built\n", built.back(), int(sizes.size()));
        if (built.back() < 0)
            return 1;
    }
    std::sort(built.begin(), built.end());
    BenchReport::append(results, QStringLiteral("resize/built"), built[built.size() / 2]);
    return 0;
}

// What the two board toggles cost at 10,000 glyphs: each click with the paint it asks for,
// the median of a few, turned on and off again.
int measureToggles(const QString &results) {
    TfmMain fm;
    fm.GlyphDir = folders->folder(Kind::Generated, 10000);
    showAndWait(&fm);
    placePointer(fm.sbxGlyphs, true);
    paintNow();
    for (TSpeedButton *toggle : {fm.btnDisable, fm.btnGroup}) {
        const QString name =
            toggle == fm.btnDisable ? QStringLiteral("disable") : QStringLiteral("group");
        std::vector<double> on;
        std::vector<double> off;
        for (int round = 0; round < 5; ++round) {
            for (std::vector<double> *times : {&on, &off}) {
                QElapsedTimer t;
                t.start();
                toggle->click();
                paintNow();
                times->push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        for (auto [times, state] : {std::pair{&on, "on"}, std::pair{&off, "off"}}) {
            std::sort(times->begin(), times->end());
            const double median = (*times)[times->size() / 2];
            std::printf("%s %s at 10,000 glyphs: %.1f ms\n", qPrintable(name), state, median);
            BenchReport::append(results,
                                QGuiApplication::platformName() + QStringLiteral("/toggle/") +
                                    name + u'-' + QLatin1String(state),
                                median);
        }
    }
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int count = int(rest.size());
    TApplication app(count, rest.data());
    app.setTitle(QStringLiteral("Mosaikon"));
    GlyphFolders made;
    folders = &made;

    if (memory)
        return measureMemory(results);
    if (resize)
        return measureLiveResize(results);
    if (toggles)
        return measureToggles(results);
    return runContestants(count, rest.data(), results);
}
