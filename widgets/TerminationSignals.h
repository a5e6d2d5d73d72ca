#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT close the program's windows as their close boxes do, so that
// a session that ends, a terminal that goes or Ctrl+C still writes the settings and ends
// with status 0. They are caught from the program's first moments (catchEarly()); one that
// comes before the windows are there closes them once they are. The handler only writes a
// byte to a socket that the event loop watches; the closing happens there.
//
// Once the program is closing, further signals are let go: a burst (a session's TERM and
// HUP together, a Ctrl+C pressed twice) closes it once and loses nothing. Only while a box
// shown as the program ends waits for an answer (a save that was refused) does a signal
// end it at once. A signal ignored at start (nohup) stays ignored, and SIGPIPE is ignored,
// so that a standard error whose reader has gone never ends the program.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Catches the signals from now on; one that comes waits until an object of this class
    // acts on it. The program's first step; once is enough, a second call does nothing.
    static void catchEarly() noexcept;
    // Gives the signals back what they had before catchEarly(), for a run that opens no
    // window (the check, the sheet): one that came meanwhile takes its effect now.
    static void release() noexcept;

    // Acts on the signals caught, those that came before it included, catching them first
    // if that has not been done.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The program has begun to close (its event loop ends): signals are let go from now on.
    static void closingStarted() noexcept;

    // While one lives, a signal that comes as the program closes ends it at once, as the
    // signal would without us: the program waits on the user's answer to a box.
    class EndAtOnce {
    public:
        EndAtOnce() noexcept;
        ~EndAtOnce();
        EndAtOnce(const EndAtOnce &) = delete;
        EndAtOnce &operator=(const EndAtOnce &) = delete;

    private:
        int before;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWindows();
    // Closes the windows once one is shown: the signal came before there was any.
    void closeOnceShown();

    QSocketNotifier *notifier = nullptr;
    bool awaitingWindow = false;
};
