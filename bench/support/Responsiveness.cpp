#include "Responsiveness.h"

#include "BenchReport.h"
#include "EventWait.h"
#include "GlyphFolders.h"
#include "UiBlockProbe.h"

#include "app/FolderFollow.h"
#include "app/MosaikonMain.h"
#include "glyphs/GlyphReads.h"
#include "support/MainWindowProbe.h"

#ifdef MOSAIKON_SLOWFS
#include "support/SlowMount.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace Responsiveness {

namespace {

bool boardStands(TfmMain &fm) {
    return !MainWindowProbe(fm).isScanning() && !MainWindowProbe(fm).isBuilding();
}

double msSince(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int measureSlowStorage(GlyphFolders &folders, const QString &results) {
#ifndef MOSAIKON_SLOWFS
    Q_UNUSED(folders);
    Q_UNUSED(results);
    std::fprintf(stderr, "bench_board: --slow-storage needs the slowfs helper (libfuse3-dev)\n");
    return 1;
#else
    constexpr int Count = 1000;
    const QString first = folders.folder(GlyphFolders::Kind::Generated, Count);
    const QString second = folders.folder(GlyphFolders::Kind::Examples, Count);
    QTemporaryDir here;
    const QString mnt = here.filePath(QStringLiteral("mnt"));
    SlowMount slow(QStringLiteral(MOSAIKON_SLOWFS), folders.root(), mnt,
                   {.delayMs = 10, .holdListings = false});
    if (!slow.mounted()) {
        std::fprintf(stderr, "bench_board: %s\n", qPrintable(slow.skipReason()));
        return 1;
    }
    const auto onMount = [&](const QString &folder) {
        return mnt + folder.mid(folders.root().size());
    };

    UiBlockProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(onMount(first));
    fm.show();
    if (!EventWait::until([&] { return fm.windowHandle() && fm.windowHandle()->isExposed(); },
                          10000))
        return 1;
    const double shown = msSince(clock);
    if (!EventWait::until([&] { return boardStands(fm); }, 120000) ||
        MainWindowProbe(fm).FileList().size() != Count)
        return 1;
    const double complete = msSince(clock);
    const double startBlock = probe.longestMs();

    // Another folder, as the chooser or a drop hands it over.
    probe.start();
    clock.start();
    MainWindowProbe(fm).takeChosenFolder(onMount(second), [&fm](bool found) {
        if (found)
            MainWindowProbe(fm).BuildBoard();
    });
    if (!EventWait::until([&] { return boardStands(fm); }, 120000))
        return 1;
    const double changed = msSince(clock);
    const double changeBlock = probe.longestMs();

    probe.start();
    clock.start();
    MainWindowProbe(fm).btnUpdateClick();
    if (!EventWait::until([&] { return boardStands(fm); }, 120000))
        return 1;
    const double refreshed = msSince(clock);
    const double refreshBlock = probe.longestMs();

    // The floor of the refresh: the same files read on the same threads, no button made.
    const MainWindowProbe window(fm);
    const GlyphFiles files(window.GlyphDir(), window.FileList());
    GlyphReads reads(window.readingThreads());
    clock.start();
    reads.start(files);
    GlyphRead read;
    EventWait::until(
        [&] {
            while (reads.takeNext(read)) {
            }
            return !reads.isReading();
        },
        120000);
    const double floor = msSince(clock);

    std::printf("slow storage: the refresh's files read alone, on the same threads: %.0f ms\n",
                floor);
    std::printf("slow storage, 1,000 glyphs, 10 ms a call: window shown after %.0f ms, board "
                "complete after %.0f ms; folder change %.0f ms, refresh %.0f ms; longest block "
                "of the user-interface thread: start %.1f ms, folder change %.1f ms, refresh "
                "%.1f ms\n",
                shown, complete, changed, refreshed, startBlock, changeBlock, refreshBlock);
    const std::pair<const char *, double> figures[] = {{"shown-ms", shown},
                                                       {"complete-ms", complete},
                                                       {"change-ms", changed},
                                                       {"refresh-ms", refreshed},
                                                       {"block-start-ms", startBlock},
                                                       {"block-change-ms", changeBlock},
                                                       {"block-refresh-ms", refreshBlock},
                                                       {"floor-ms", floor}};
    for (const auto &[key, value] : figures)
        BenchReport::append(results, QStringLiteral("slow/") + QLatin1String(key), value);
    return 0;
#endif
}

int measureFollowing(GlyphFolders &folders, const QString &results) {
    constexpr int Count = 10000;
    constexpr int Saves = 15;
    constexpr std::chrono::milliseconds Pace{400};
    const QString dir = folders.folder(GlyphFolders::Kind::Generated, Count);
    const QStringList files = folders.files(GlyphFolders::Kind::Generated, Count);
    QFile model(files.first());
    if (!model.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = model.readAll();
    const QString saved = dir + QStringLiteral("zz-saved.bmp");

    TfmMain fm;
    MainWindowProbe(fm).setGlyphDir(dir);
    fm.show();
    if (!EventWait::until(
            [&] { return boardStands(fm) && MainWindowProbe(fm).FileList().size() == Count; },
            120000))
        return 1;
    auto *follower = fm.findChild<FolderFollow *>();
    bool watching = false;
    QObject::connect(follower, &FolderFollow::followingFolder, &fm,
                     [&watching] { watching = true; });
    follower->setFollowing(true);
    if (!EventWait::until([&] { return watching; }, 10000))
        return 1;

    QElapsedTimer clock;
    clock.start();
    qint64 lastBuilt = -1;
    QObject::connect(MainWindowProbe(fm).controller(), &BoardController::boardBuilt, &fm,
                     [&] { lastBuilt = clock.nsecsElapsed(); });
    std::atomic<qint64> lastSave{0};
    std::atomic<bool> writing{true};
    // Another program saving a glyph, on a thread of its own.
    std::thread writer([&] {
        for (int i = 0; i < Saves; ++i) {
            QFile out(saved);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
            out.close();
            lastSave = clock.nsecsElapsed();
            std::this_thread::sleep_for(Pace);
        }
        writing = false;
    });
    UiBlockProbe probe;
    probe.start();
    EventWait::until([&] { return !writing; }, 60000);
    writer.join();
    // Current: a build completed that began after the folder's quiet while after the last save.
    const qint64 settled = lastSave + qint64(FolderFollow::FollowQuiet.count()) * 1000000;
    const bool current =
        EventWait::until([&] { return lastBuilt > settled && boardStands(fm); }, 20000);
    const double block = probe.longestMs();
    const double currentMs = current ? double(lastBuilt - lastSave) / 1e6 : NAN;
    QFile::remove(saved);

    std::printf("following 10,000 glyphs, a save every 400 ms: longest block of the "
                "user-interface thread %.1f ms; board current %.0f ms after the last save\n",
                block, currentMs);
    BenchReport::append(results, QStringLiteral("follow/block-ms"), block);
    BenchReport::append(results, QStringLiteral("follow/current-ms"), currentMs);
    return current ? 0 : 1;
}

} // namespace Responsiveness
