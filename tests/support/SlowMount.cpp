#include "support/SlowMount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SlowMount::SlowMount(const QString &helper, const QString &backing, const QString &mountPoint,
                     Options options, const QString &holdOpensOf)
    : point(QDir::cleanPath(mountPoint))
    , logFile(mountPoint + QStringLiteral(".log")) {
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        reason = QStringLiteral("/dev/fuse cannot be opened here (%1)")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    ::close(fuse);
    if (!QDir().mkpath(point)) {
        reason = QStringLiteral("cannot make the mount point %1").arg(point);
        return;
    }
    QStringList arguments{QStringLiteral("--backing=") + QDir::cleanPath(backing),
                          QStringLiteral("--delay=%1").arg(options.delayMs),
                          QStringLiteral("--log=") + logFile};
    if (options.holdListings)
        arguments << QStringLiteral("--stall-listings");
    if (options.holdAll)
        arguments << QStringLiteral("--stall-all");
    if (options.faultyReads)
        arguments << QStringLiteral("--faulty-reads");
    if (!holdOpensOf.isEmpty())
        arguments << QStringLiteral("--hold-opens=") + holdOpensOf;
    // Every look-up reaches the helper, so that its log shows each one the program made.
    arguments << point << QStringLiteral("-f") << QStringLiteral("-o")
              << QStringLiteral("fsname=slowfs,subtype=slowfs,attr_timeout=0,entry_timeout=0,"
                                "negative_timeout=0,max_threads=64");
    helperProcess.setProcessChannelMode(QProcess::MergedChannels);
    helperProcess.start(helper, arguments);
    isMounted = waitForMount();
    if (!isMounted)
        reason = QStringLiteral("the slow file system did not mount: %1")
                     .arg(QString::fromLocal8Bit(helperProcess.readAll()).trimmed());
}

SlowMount::~SlowMount() {
    {
        const std::lock_guard lock(watchdogMutex);
        stopping = true;
    }
    watchdogWake.notify_all();
    if (watchdog.joinable())
        watchdog.join();
    if (helperProcess.state() != QProcess::NotRunning) {
        release();
        helperProcess.terminate(); // the helper unmounts as it ends
        if (!helperProcess.waitForFinished(5000)) {
            helperProcess.kill();
            helperProcess.waitForFinished(5000);
        }
    }
    // Whatever was left, such as a mount whose helper died: detached, so nothing waits on it.
    if (inMountTable() && ::umount2(QFile::encodeName(point).constData(), MNT_DETACH) != 0)
        QProcess::execute(QStringLiteral("fusermount3"),
                          {QStringLiteral("-u"), QStringLiteral("-z"), point});
}

bool SlowMount::waitForMount() {
    if (!helperProcess.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (inMountTable())
            return true;
        if (helperProcess.waitForFinished(20))
            return false;
    }
    return false;
}

bool SlowMount::inMountTable() const {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray entry = ' ' + QFile::encodeName(point) + ' ';
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.contains(entry) && line.contains(" - fuse.slowfs "))
            return true;
    return false;
}

void SlowMount::release() {
    wasReleased = true;
    if (helperProcess.state() == QProcess::Running)
        ::kill(pid_t(helperProcess.processId()), SIGUSR1);
}

void SlowMount::releaseAfter(int ms) {
    const auto pid = pid_t(helperProcess.processId());
    watchdog = std::thread([this, pid, ms] {
        std::unique_lock lock(watchdogMutex);
        if (!watchdogWake.wait_for(lock, std::chrono::milliseconds(ms),
                                   [this] { return stopping; })) {
            wasReleased = true;
            ::kill(pid, SIGUSR1);
        }
    });
}

QList<QByteArray> SlowMount::logLines() const {
    QFile log(logFile);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return log.readAll().split('\n');
}

QStringList SlowMount::callsOf(qint64 threadId) const {
    QStringList calls;
    const QByteArray prefix = QByteArray::number(threadId) + ' ';
    for (const QByteArray &line : logLines())
        if (line.startsWith(prefix))
            calls << QString::fromUtf8(line.mid(prefix.size()));
    return calls;
}

QStringList SlowMount::calls() const {
    QStringList calls;
    for (const QByteArray &line : logLines())
        if (const qsizetype space = line.indexOf(' '); space > 0)
            calls << QString::fromUtf8(line.mid(space + 1));
    return calls;
}

void SlowMount::killServer() {
    if (helperProcess.state() == QProcess::NotRunning)
        return;
    helperProcess.kill();
    helperProcess.waitForFinished(5000);
}

qint64 SlowMount::currentThreadId() {
    return qint64(::gettid());
}
