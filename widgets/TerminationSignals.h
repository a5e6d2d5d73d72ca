#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT close the program's windows as their close boxes do, so that
// a session that ends, a terminal that goes or Ctrl+C still writes the settings and ends
// with status 0. The handler only writes a byte to a socket that the event loop watches;
// the closing happens there. A second signal while the program is closing (its exit saves
// may wait for a box to be answered) ends it at once. A signal ignored at start (nohup)
// stays ignored.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // From now on a signal ends the program at once: it is closing already.
    static void closingStarted() noexcept;

private:
    void closeWindows();

    static constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};
    int fds[2] = {-1, -1};
    struct sigaction before[std::size(Handled)]{};
    bool installed[std::size(Handled)] = {};
    QSocketNotifier *notifier = nullptr;
};
