#include "UiBlockProbe.h"

#include <algorithm>

UiBlockProbe::UiBlockProbe() {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(TickMs);
    connect(&timer, &QTimer::timeout, this, &UiBlockProbe::tick);
}

void UiBlockProbe::start() {
    clock.start();
    lastNs = 0;
    longestNs = 0;
    timer.start();
}

void UiBlockProbe::tick() {
    const qint64 now = clock.nsecsElapsed();
    longestNs = std::max(longestNs, now - lastNs);
    lastNs = now;
}

double UiBlockProbe::longestMs() const {
    // Up to now: a block still going on counts too.
    const qint64 gap = std::max(longestNs, clock.nsecsElapsed() - lastNs);
    return std::max(0.0, double(gap) / 1e6 - TickMs);
}
