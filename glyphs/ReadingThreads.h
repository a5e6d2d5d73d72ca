#pragma once

#include <functional>
#include <memory>

class PixelBudget;

// Threads that stay for the jobs of later readings, so that a reading does not pay for
// starting threads of its own. A job is handed to a thread that waits for work, or to a new
// one when none waits: a thread stuck on a file system that does not answer holds up no
// later job. With them comes the budget that the pixels their reads decode share.
//
// A handle: copies share the threads and the budget, which go with the last copy. Nothing
// ever waits for these threads, neither that end nor the program's: a thread still busy
// then ends once its job does.
class ReadingThreads {
public:
    // Threads kept waiting for work; those beyond end once their job is done. Room for two
    // readings: the threads of one that was just ended are still finishing their files when
    // the next one starts.
    static constexpr int KeptIdle = 32;

    // New threads, with a budget of their own.
    ReadingThreads();

    // Runs job on one of the threads; false when no thread is there to run it, nor could be
    // started.
    bool run(std::function<void()> job) const;

    // The memory budget of the pixels that the reads on these threads (and the program's
    // other reads of glyphs) decode.
    const std::shared_ptr<PixelBudget> &pixelBudget() const noexcept { return budget; }

private:
    struct State;
    struct Pool;
    static void serve(const std::shared_ptr<State> &state);

    std::shared_ptr<Pool> pool;
    std::shared_ptr<PixelBudget> budget;
};
