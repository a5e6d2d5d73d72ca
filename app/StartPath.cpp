/*
 * Finds out on a worker thread whether a path is a folder, a file in one or unusable, and hands
 * the answer over. The worker and the lookup each own the Shared block, whose mutex guards the
 * result and the receiver. Whichever of these two comes second queues the call to the receiver.
 */
#include "app/StartPath.h"

#include "widgets/Guarded.h"

#include <QFile>
#include <QMetaObject>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

StartPath StartPath::lookAt(const QString &path, const QString &given) {
    StartPath look;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Kept at once: building the message below may change errno.
        const int err = errno;
        look.refusal =
            err == ENOENT || err == ENOTDIR
                ? tr("%1: no such file or folder").arg(given)
                : given + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
        return look;
    }
    if (S_ISDIR(info.st_mode)) {
        look.folder = path;
        return look;
    }
    // "/a/b.bmp" is cut at 2 into "/a" and "b.bmp"; "/b.bmp" is cut at 0, where left(0) would give
    // an empty folder.
    const qsizetype cut = path.lastIndexOf(u'/');
    look.folder = cut > 0 ? path.left(cut) : QStringLiteral("/");
    look.file = path.mid(cut + 1);
    return look;
}

struct StartPathLookup::Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<StartPath> result;
    // Who is told of the answer, while both live.
    QObject *context = nullptr;
    std::function<void(const StartPath &)> done;

    // Called with mutex held, so context cannot be cleared meanwhile. The queued call takes
    // copies, as it runs later without the lock.
    void post(const StartPath &look) {
        QMetaObject::invokeMethod(
            context, [done = done, look] { guarded([&] { done(look); }); }, Qt::QueuedConnection);
    }
};

StartPathLookup::StartPathLookup(const QString &path, const QString &given)
    : shared(std::make_shared<Shared>()) {
    const auto deliver = [](Shared &s, const StartPath &look) {
        const std::lock_guard lock(s.mutex);
        s.result = look;
        s.answered.notify_all();
        if (s.context)
            s.post(look);
    };
    try {
        std::thread([s = shared, path, given, deliver] {
            deliver(*s, StartPath::lookAt(path, given));
        }).detach();
    } catch (const std::system_error &e) {
        // With no thread to answer, the failure becomes the refusal, so an unlimited wait in
        // answer() still ends.
        StartPath look;
        look.refusal = given + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        deliver(*shared, look);
    }
}

StartPathLookup::~StartPathLookup() {
    const std::lock_guard lock(shared->mutex);
    shared->context = nullptr;
    shared->done = nullptr;
}

std::optional<StartPath> StartPathLookup::answer(QDeadlineTimer deadline) const {
    std::unique_lock lock(shared->mutex);
    const auto in = [this] { return shared->result.has_value(); };
    // remainingTime() is -1 for a deadline that never expires, which wait_for() would take as
    // already past.
    if (deadline.isForever())
        shared->answered.wait(lock, in);
    else
        shared->answered.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), in);
    return shared->result;
}

void StartPathLookup::whenAnswered(QObject *context, std::function<void(const StartPath &)> done) {
    const std::lock_guard lock(shared->mutex);
    shared->context = context;
    shared->done = std::move(done);
    // A strong pointer here would keep the block alive as long as context.
    QObject::connect(context, &QObject::destroyed, context, [weak = std::weak_ptr(shared)] {
        guarded([&] {
            if (const auto s = weak.lock()) {
                const std::lock_guard lock(s->mutex);
                s->context = nullptr;
                s->done = nullptr;
            }
        });
    });
    if (shared->result)
        shared->post(*shared->result);
}
