#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// A folder served by the slowfs test helper: a FUSE mount of a backing folder that answers
// every call late, and can hold every folder listing (and every opening of the files of one
// name, from its look-up on), or every call, until it is released. Like network storage it serves
// the calls of many threads at once, look-ups in one folder among them. Mounted when made,
// unmounted when destroyed; when it cannot be mounted here, skipReason() says why.
class SlowMount {
public:
    struct Options {
        int delayMs = 0;
        bool holdListings = false;
        // Every call held, look-ups included: a server that no longer answers.
        bool holdAll = false;
        // Files named "*eio<N>*" fail every read from byte N on with EIO; files named
        // "*hang<N>*" answer no read from byte N on (see tests/slowfs).
        bool faultyReads = false;
    };

    // holdOpensOf: a file name whose openings are held like the listings; empty for none.
    SlowMount(const QString &helper, const QString &backing, const QString &mountPoint,
              Options options, const QString &holdOpensOf = QString());
    ~SlowMount();
    SlowMount(const SlowMount &) = delete;
    SlowMount &operator=(const SlowMount &) = delete;

    bool mounted() const noexcept { return isMounted; }
    const QString &skipReason() const noexcept { return reason; }

    // Lets every held listing and opening go on, for good.
    void release();
    // The listings were let go, by release() or by the watchdog of releaseAfter().
    bool released() const noexcept { return wasReleased; }
    // Releases the listings after ms from another thread, so that code which waits for them
    // on the user-interface thread fails its checks instead of hanging the test.
    void releaseAfter(int ms);

    // The calls a thread made, as "<operation> <path>" in the mount's own paths, in order.
    QStringList callsOf(qint64 threadId) const;
    // The calls of every thread, so; a read the helper holds shows as "held <path>".
    QStringList calls() const;

    // Kills the helper as a server that dies: the mount stays, and every call on it fails.
    void killServer();

    static qint64 currentThreadId();

private:
    bool waitForMount();
    bool inMountTable() const;
    QList<QByteArray> logLines() const;

    QString point;
    QString logFile;
    QProcess helperProcess;
    bool isMounted = false;
    QString reason;

    std::mutex watchdogMutex;
    std::condition_variable watchdogWake;
    bool stopping = false;
    std::atomic<bool> wasReleased{false};
    std::thread watchdog;
};

// A slow mount of backing at mountPoint through the project's helper (the tests that use it
// get its path as MOSAIKON_SLOWFS), its listings let go after watchdogMs at the latest.
// Empty, with the reason in skip, where it cannot be mounted here.
inline std::unique_ptr<SlowMount> mountSlowFs(const QString &backing, const QString &mountPoint,
                                              SlowMount::Options options,
                                              const QString &holdOpensOf, int watchdogMs,
                                              QString &skip) {
#ifndef MOSAIKON_SLOWFS
    Q_UNUSED(backing);
    Q_UNUSED(mountPoint);
    Q_UNUSED(options);
    Q_UNUSED(holdOpensOf);
    Q_UNUSED(watchdogMs);
    skip = QStringLiteral("the slow file system helper was not built (libfuse3-dev is missing)");
    return {};
#else
    auto slow = std::make_unique<SlowMount>(QStringLiteral(MOSAIKON_SLOWFS), backing, mountPoint,
                                            options, holdOpensOf);
    if (!slow->mounted()) {
        skip = slow->skipReason();
        return {};
    }
    slow->releaseAfter(watchdogMs);
    return slow;
#endif
}
