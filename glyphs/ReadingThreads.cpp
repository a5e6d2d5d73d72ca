#include "glyphs/ReadingThreads.h"

#include "graphics/PixelBudget.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

// What the threads share with their pool; it lives as long as the last of them.
struct ReadingThreads::State {
    std::mutex mutex;
    std::condition_variable work; // a job queued, or the pool gone
    std::deque<std::function<void()>> jobs;
    int threads = 0; // alive
    int idle = 0;    // waiting for a job
    bool gone = false;
};

// What the copies of one handle share: the threads' state, which the threads keep for as
// long as they run, and the end of them, once the last copy has gone.
struct ReadingThreads::Pool {
    Pool()
        : state(std::make_shared<State>()) {}
    ~Pool() {
        {
            const std::lock_guard lock(state->mutex);
            state->gone = true;
            state->jobs.clear();
        }
        state->work.notify_all();
    }
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;

    const std::shared_ptr<State> state;
};

ReadingThreads::ReadingThreads()
    : pool(std::make_shared<Pool>())
    , budget(std::make_shared<PixelBudget>()) {}

bool ReadingThreads::run(std::function<void()> job) const {
    const std::shared_ptr<State> &state = pool->state;
    std::unique_lock lock(state->mutex);
    state->jobs.push_back(std::move(job));
    // Each waiting thread takes one of the jobs queued.
    if (qsizetype(state->jobs.size()) <= state->idle) {
        lock.unlock();
        state->work.notify_one();
        return true;
    }
    ++state->threads;
    lock.unlock();
    try {
        std::thread(&ReadingThreads::serve, state).detach();
        return true;
    } catch (const std::system_error &) {
    }
    lock.lock();
    --state->threads;
    // A thread busy now takes the job once it is done; without any, nothing will.
    if (state->threads > 0)
        return true;
    state->jobs.pop_back();
    return false;
}

void ReadingThreads::serve(const std::shared_ptr<State> &state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        if (state->jobs.empty() && !state->gone) {
            ++state->idle;
            state->work.wait(lock, [&state] { return !state->jobs.empty() || state->gone; });
            --state->idle;
        }
        if (state->gone)
            break;
        std::function<void()> job = std::move(state->jobs.front());
        state->jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own failures; one that escapes ends no more than the job.
        }
        job = nullptr; // what the job holds goes before the thread waits again
        lock.lock();
        if (state->idle >= KeptIdle)
            break;
    }
    --state->threads;
}
