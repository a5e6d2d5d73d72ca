#include "widgets/TerminationSignals.h"

#include "widgets/Guarded.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

// What the program does with a termination signal now.
enum Phase : int {
    Running, // it closes the windows
    Closing, // the program is closing already: the signal is let go
    AtOnce,  // it ends the program as the signal would without us
};

// A signal handler runs outside every object, at any moment and on any thread, so what it
// touches cannot belong to one: the socket's end it writes to, the phase, the signal it
// took, and what each signal did before it was caught.
constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};
int fds[2] = {-1, -1};
std::atomic<int> phase{Running};
std::atomic<int> pending{0};
struct sigaction before[std::size(Handled)]{};
bool installed[std::size(Handled)] = {};
struct sigaction pipeBefore {};
bool pipeIgnored = false;
bool caught = false;

static_assert(std::atomic<int>::is_always_lock_free, "touched by a signal handler");

void onSignal(int signo) {
    if (phase.load() == AtOnce) {
        // The signal is blocked while its handler runs, so it takes its old effect as soon
        // as this returns.
        for (std::size_t i = 0; i < std::size(Handled); ++i)
            if (Handled[i] == signo)
                ::sigaction(signo, &before[i], nullptr);
        ::raise(signo);
        return;
    }
    int running = Running;
    if (!phase.compare_exchange_strong(running, Closing))
        return;
    pending.store(signo);
    const int saved = errno;
    const char byte = char(signo);
    [[maybe_unused]] const ssize_t n = ::write(fds[0], &byte, 1);
    errno = saved;
}

} // namespace

void TerminationSignals::catchEarly() noexcept {
    if (caught)
        return;
    caught = true;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    pipeIgnored = ::sigaction(SIGPIPE, &ignore, &pipeBefore) == 0;

    // Without the socket a signal keeps its own effect rather than being lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        fds[0] = fds[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    // One handler at a time: a burst is taken one signal after the other.
    sigemptyset(&action.sa_mask);
    for (const int signo : Handled)
        sigaddset(&action.sa_mask, signo);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i) {
        if (::sigaction(Handled[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(Handled[i], &action, nullptr) == 0;
    }
}

void TerminationSignals::release() noexcept {
    if (!caught)
        return;
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        if (std::exchange(installed[i], false))
            ::sigaction(Handled[i], &before[i], nullptr);
    if (std::exchange(pipeIgnored, false))
        ::sigaction(SIGPIPE, &pipeBefore, nullptr);
    for (int &fd : fds)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    caught = false;
    phase.store(Running);
    if (const int signo = pending.exchange(0))
        ::raise(signo);
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent) {
    catchEarly();
    if (fds[1] < 0)
        return;
    // A signal taken already is acted on as soon as the event loop runs; otherwise a close
    // of an earlier run of the loop is over.
    if (pending.load() == 0)
        phase.store(Running);
    notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            guardedSlot(this, &TerminationSignals::closeWindows));
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TerminationSignals::closingStarted);
}

// The handlers stay until the program has ended: a signal of a burst that comes while the
// program finishes is let go, not taken as the end of a program that was killed.
TerminationSignals::~TerminationSignals() {
    if (awaitingWindow)
        qApp->removeEventFilter(this);
}

void TerminationSignals::closingStarted() noexcept {
    int running = Running;
    phase.compare_exchange_strong(running, Closing);
}

TerminationSignals::EndAtOnce::EndAtOnce() noexcept
    : before(phase.load()) {
    int closing = Closing;
    phase.compare_exchange_strong(closing, AtOnce);
}

TerminationSignals::EndAtOnce::~EndAtOnce() {
    if (before != Closing)
        return;
    int atOnce = AtOnce;
    phase.compare_exchange_strong(atOnce, Closing);
}

void TerminationSignals::closeWindows() {
    char bytes[16];
    while (::read(fds[1], bytes, sizeof bytes) > 0) {
    }
    pending.store(0);
    closingStarted();
    // The boxes and dialogs first, each as Escape or its close box would answer it: the
    // handler that opened one goes on when it is closed, as after the user's answer.
    bool refused = false;
    while (QWidget *modal = QApplication::activeModalWidget())
        if (!modal->close()) {
            refused = true;
            break;
        }
    // A window whose showing opened a dialog (the chooser at start) is not on the screen
    // yet; it is closed once its showing has finished.
    bool beingShown = false;
    bool anyShown = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (refused || !w->isVisible())
            continue;
        anyShown = true;
        const QWindow *handle = w->windowHandle();
        if (handle && !handle->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen))
            beingShown = true;
        else if (!w->close())
            refused = true;
    }
    if (refused) {
        // The program goes on; the next signal asks again.
        int closing = Closing;
        phase.compare_exchange_strong(closing, Running);
    } else if (beingShown) {
        QTimer::singleShot(0, this, guardedSlot(this, &TerminationSignals::closeWindows));
    } else if (!anyShown) {
        closeOnceShown();
    }
}

void TerminationSignals::closeOnceShown() {
    if (std::exchange(awaitingWindow, true))
        return;
    qApp->installEventFilter(this);
}

bool TerminationSignals::eventFilter(QObject *watched, QEvent *event) {
    if (awaitingWindow && event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
        awaitingWindow = false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, guardedSlot(this, &TerminationSignals::closeWindows),
                                  Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
