#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Measures how long the user-interface thread goes without answering: a timer of a few
// milliseconds ticks on it, and the longest gap between two ticks, less the timer's own
// interval, is the longest the thread was held up by something else (or before the first
// tick, by what ran since start()).
class UiBlockProbe : public QObject {
public:
    static constexpr int TickMs = 5;

    UiBlockProbe();

    // Starts measuring anew.
    void start();
    // The longest block since start(), in ms.
    double longestMs() const;

private:
    void tick();

    QTimer timer;
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
};
