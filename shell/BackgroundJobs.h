#pragma once

#include "widgets/Guarded.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

// Runs jobs off the user-interface thread, each on a thread of its own, and hands each
// result to a callback on the owner's thread. No thread is ever waited for: a job stuck on a
// file system that does not answer holds up neither a window nor the program's end. A
// result that arrives after the owner is gone is dropped.
class BackgroundJobs {
public:
    explicit BackgroundJobs(QObject *owner);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs &) = delete;
    BackgroundJobs &operator=(const BackgroundJobs &) = delete;

    // job() runs on a thread of its own and must not touch the owner; done(result) then
    // runs on the owner's thread. A job that fails, or finds no thread to run on, gives a
    // default-made result.
    template <class Job, class Done> void run(Job job, Done done);

private:
    // What the threads share with the owner: the owner while it lives.
    struct Mailbox {
        std::mutex mutex;
        QObject *owner = nullptr;
    };

    template <class Result, class Done> static void deliver(Mailbox &box, Done done, Result result);

    std::shared_ptr<Mailbox> mailbox;
};

template <class Result, class Done>
void BackgroundJobs::deliver(Mailbox &box, Done done, Result result) {
    const std::lock_guard lock(box.mutex);
    if (box.owner)
        QMetaObject::invokeMethod(
            box.owner, [done, result]() { guarded([&] { done(result); }); }, Qt::QueuedConnection);
}

template <class Job, class Done> void BackgroundJobs::run(Job job, Done done) {
    using Result = decltype(job());
    try {
        std::thread([box = mailbox, job, done]() {
            Result result{};
            try {
                result = job();
            } catch (...) {
                result = Result{};
            }
            deliver(*box, done, result);
        }).detach();
    } catch (const std::system_error &) {
        deliver(*mailbox, done, Result{});
    }
}
