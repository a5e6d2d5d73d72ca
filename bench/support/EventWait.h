#pragma once

#include <functional>

// Waiting as the program's own event loop does: asleep until an event comes. A loop that
// polls with a time limit spins instead, and on the one processor the benchmark keeps to it
// takes its time from the reading threads and counts in the processor time measured.
namespace EventWait {

// Handles the events there are, or sleeps until one comes.
void next();

// Handles events until done() holds or timeoutMs have passed; whether it holds.
bool until(const std::function<bool()> &done, int timeoutMs);

} // namespace EventWait
