#include "widgets/TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// All a signal handler may touch: the socket's end it writes to, and whether the program
// is closing. A handler runs outside every object, so these cannot belong to one.
int wakeFd = -1;
volatile std::sig_atomic_t closing = 0;

void onSignal(int signo) {
    if (closing) {
        // End as the signal would have ended the program without us. The signal is
        // blocked while its handler runs, so it arrives as soon as this returns.
        ::signal(signo, SIG_DFL);
        ::raise(signo);
        return;
    }
    closing = 1;
    const int saved = errno;
    const char byte = char(signo);
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0)
        return;
    wakeFd = fds[0];
    notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::closeWindows);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TerminationSignals::closingStarted);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i) {
        if (::sigaction(Handled[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(Handled[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        if (installed[i])
            ::sigaction(Handled[i], &before[i], nullptr);
    wakeFd = -1;
    for (const int fd : fds)
        if (fd >= 0)
            ::close(fd);
}

void TerminationSignals::closingStarted() noexcept {
    closing = 1;
}

void TerminationSignals::closeWindows() {
    char bytes[16];
    while (::read(fds[1], bytes, sizeof bytes) > 0) {
    }
    // The boxes and dialogs first, each as Escape or its close box would answer it: the
    // handler that opened one goes on when it is closed, as after the user's answer.
    while (QWidget *modal = QApplication::activeModalWidget())
        if (!modal->close())
            break;
    // A window whose showing opened a dialog (the chooser at start) is not on the screen
    // yet; it is closed once its showing has finished.
    bool beingShown = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (!w->isVisible())
            continue;
        const QWindow *handle = w->windowHandle();
        if (handle && !handle->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen))
            beingShown = true;
        else
            w->close();
    }
    if (beingShown)
        QTimer::singleShot(0, this, &TerminationSignals::closeWindows);
}
