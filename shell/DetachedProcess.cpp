#include "shell/DetachedProcess.h"

#include "errors/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

QString notFound(const QByteArray &program) {
    return QCoreApplication::translate("DetachedProcess", "Das Programm %1 wurde nicht gefunden")
        .arg(QFile::decodeName(program));
}

QString notStarted(const QByteArray &program, int error) {
    return QCoreApplication::translate("DetachedProcess",
                                       "Das Programm %1 kann nicht gestartet werden: %2")
        .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(error)));
}

// Closed on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) noexcept
        : fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const noexcept { return fd; }
    void reset() noexcept {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

private:
    int fd;
};

// In the started program's process, between fork and exec: only calls that are safe there.
[[noreturn]] void becomeProgram(const char *path, char *const argv[], const char *dir, int nullFd,
                                int reportFd) {
    ::dup2(nullFd, 0);
    ::dup2(nullFd, 1);
    ::dup2(nullFd, 2);
    // None of this program's files goes along (a kernel without close_range lets them go).
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // Signals as a program expects them: none blocked, a broken pipe ends it.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &plain, nullptr);
    int error = 0;
    if (dir && ::chdir(dir) != 0)
        error = errno;
    if (error == 0) {
        ::execve(path, argv, environ);
        error = errno;
    }
    // The reason goes back through the pipe, which exec would have closed.
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

void startDetached(const QByteArray &program, const QList<QByteArray> &arguments,
                   const QByteArray &workingDir) {
    // Everything the child needs is made here: after fork it may not allocate.
    const QByteArray path =
        program.contains('/')
            ? program
            : QFile::encodeName(QStandardPaths::findExecutable(QFile::decodeName(program)));
    if (path.isEmpty() || (::access(path.constData(), F_OK) != 0 && errno == ENOENT))
        throw Error(notFound(program));
    if (::access(path.constData(), X_OK) != 0)
        throw Error(notStarted(program, errno));
    std::vector<QByteArray> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const char *dir = workingDir.isEmpty() ? nullptr : workingDir.constData();

    const Fd nullFd(::open("/dev/null", O_RDWR | O_CLOEXEC));
    int ends[2];
    if (nullFd.get() < 0 || ::pipe2(ends, O_CLOEXEC) != 0)
        throw Error(notStarted(program, errno));
    Fd readEnd(ends[0]);
    Fd writeEnd(ends[1]);

    const pid_t middle = ::fork();
    if (middle < 0)
        throw Error(notStarted(program, errno));
    if (middle == 0) {
        // A session of its own, and a parent that ends at once: the program is nobody's
        // child here, and a terminal's hang-up does not reach it.
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0)
            becomeProgram(path.constData(), argv.data(), dir, nullFd.get(), writeEnd.get());
        if (child < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(writeEnd.get(), &error, sizeof error);
        }
        ::_exit(0);
    }
    writeEnd.reset();
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // Nothing comes once exec has closed the pipe; the reason comes when it failed.
    int error = 0;
    ssize_t got;
    do
        got = ::read(readEnd.get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got == ssize_t(sizeof error))
        throw Error(error == ENOENT ? notFound(program) : notStarted(program, error));
}
