// The settings the real program writes as it ends, under a real X server: killed after any
// step of those writes, it leaves every section either as it was or as it was meant to
// be; a write the file system refuses is told in a box that stays until the user closes
// it, with the mouse or the keyboard, with and without a window manager; termination
// signals, alone, in bursts and right after the start, close the program as its close box
// does, and a lost display and a logout through the session manager write the same.
#include "XSession.h"

#if defined(MOSAIKON_XSMP)
#include "StandInSessionManager.h"
#endif
#include "support/ReadOnlyFolder.h"
#include "support/TinyFileSystem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QString Program = QStringLiteral(MOSAIKON_PROGRAM);
const QString Title = QStringLiteral("Mosaikon");

QString xdotool(const QStringList &args) {
    return XSession::run(QStringLiteral("xdotool"), args).trimmed();
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A settings file cut into its sections, by name: the lines in front of the first one
// under the name "", each section with its header, as the bytes they are stored with. A
// section that is erased and written again moves to the end; where it stands is no part
// of it.
QMap<QString, QByteArray> sectionsOf(const QByteArray &bytes) {
    QMap<QString, QByteArray> sections{{QString(), QByteArray()}};
    QString current;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(from, end - from);
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(u'[') && text.contains(u']'))
            current = text.mid(1, text.indexOf(u']') - 1);
        sections[current] += line;
        from = end;
    }
    return sections;
}

// The state of a process as /proc tells it: 'R', 'S', 'T' (stopped)...; 0 when it is gone.
char processState(qint64 pid) {
    const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// A signal set as /proc/<pid>/status tells it ("SigCgt", "SigIgn"...); 0 when it is gone.
quint64 signalSet(qint64 pid, QByteArrayView field) {
    const QByteArray status = fileBytes(QStringLiteral("/proc/%1/status").arg(pid));
    const QByteArray key = field.toByteArray() + ":\t";
    const qsizetype at = status.indexOf(key);
    if (at < 0)
        return 0;
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at + key.size(), end - at - key.size()).toULongLong(nullptr, 16);
}

constexpr quint64 bitOf(int signo) {
    return quint64(1) << (signo - 1);
}

// Whether a run is to stop after each write step of its settings, for the test to end it
// there or let it go on.
enum class Steps { Free, Stopping };

// What the program starts with besides its environment: the termination signals at their
// default effect, as a desktop starts it; SIGHUP ignored, as nohup starts it; or besides
// that a standard error whose reader has gone.
enum class Start { Plain, HangupIgnored, ErrorsToClosedPipe };

// One start of the program with the given home folder, in a working folder with glyphs.
class Run {
public:
    // sessionManager: the address of the session manager it is to register with; none when
    // empty.
    Run(const QString &home, const QString &workDir, Steps steps = Steps::Free,
        Start start = Start::Plain, const QByteArray &sessionManager = {}) {
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("MOSAIKON_WRITE_STEPS"));
        // Never the session manager of the desktop the tests run on.
        env.remove(QStringLiteral("SESSION_MANAGER"));
        if (!sessionManager.isEmpty())
            env.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(sessionManager));
        // The steps are told on standard error, which is read here then.
        if (steps == Steps::Stopping)
            env.insert(QStringLiteral("MOSAIKON_WRITE_STEPS"), QStringLiteral("1"));
        // Something for the closed pipe at once: Qt tells of every plugin it loads.
        if (start == Start::ErrorsToClosedPipe)
            env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir);
        process.setProcessChannelMode(steps == Steps::Stopping ? QProcess::ForwardedOutputChannel
                                                               : QProcess::ForwardedErrorChannel);
        // In the child, between fork and exec: async-signal-safe calls only.
        process.setChildProcessModifier([start] {
            for (const int signo : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signo, SIG_DFL);
            if (start == Start::HangupIgnored)
                ::signal(SIGHUP, SIG_IGN);
            if (int ends[2]; start == Start::ErrorsToClosedPipe && ::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDERR_FILENO);
                ::close(ends[1]);
            }
        });
        process.start(Program, {});
        process.waitForStarted(10000);
    }
    ~Run() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The program's visible windows titled "Mosaikon", or title.
    QStringList windows(const QString &title = Title) const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(process.processId()), QStringLiteral("--name"),
                        u'^' + title + u'$'})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    // Waits for a window titled "Mosaikon" (or title) other than those in `besides`; empty
    // when the program ends first, or none comes in time.
    QString waitForWindow(const QStringList &besides = {}, int timeoutMs = 20000,
                          const QString &title = Title) const {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString &id : windows(title))
                    if (!besides.contains(id)) {
                        found = id;
                        return true;
                    }
                return !running();
            },
            timeoutMs);
        return found;
    }

    // Waits until window has the keyboard; false when it does not get it.
    bool waitForFocus(const QString &window, int timeoutMs = 5000) const {
        return QTest::qWaitFor(
                   [&] {
                       return !running() || xdotool({QStringLiteral("getwindowfocus")}) == window;
                   },
                   timeoutMs) &&
               running();
    }

    // Gives the keyboard to the main window, through the window manager where one runs.
    void focus(const QString &window, bool windowManager) const {
        xdotool({windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                 QStringLiteral("--sync"), window});
    }

    // Of a run with stopping steps: waits until the program has stopped after its next
    // write step, and gives the step ("create mosaikon.ini.new~AbC123", "rename
    // mosaikon.ini"...); empty when the program ended first, or did not stop in time.
    QString waitForStep(int timeoutMs = 20000) {
        QString step;
        (void)QTest::qWaitFor(
            [&] {
                errors += process.readAllStandardError();
                for (qsizetype end; (end = errors.indexOf('\n')) >= 0;) {
                    const QByteArray line = errors.left(end);
                    errors.remove(0, end + 1);
                    if (line.startsWith(StepLine))
                        steps.append(QString::fromUtf8(line.mid(StepLine.size())));
                    else // the program's own messages, passed on
                        std::fprintf(stderr, "%s\n", line.constData());
                }
                if (!steps.isEmpty() && processState(process.processId()) == 'T') {
                    step = steps.takeFirst();
                    return true;
                }
                return !running();
            },
            timeoutMs);
        return step;
    }
    // Lets a program stopped after a step go on.
    void resume() const { signal(SIGCONT); }

    // Waits until the program catches each of these signals: the earliest moment it can
    // act on one, right after its start. Polled without a pause, so as not to miss it.
    bool waitForHandlers(quint64 signalBits) const {
        QDeadlineTimer deadline(20000);
        while (running() && !deadline.hasExpired()) {
            if ((signalSet(process.processId(), "SigCgt") & signalBits) == signalBits)
                return true;
            QThread::yieldCurrentThread();
        }
        return false;
    }
    qint64 pid() const { return process.processId(); }

    bool running() const { return process.state() != QProcess::NotRunning; }
    bool waitForExit(int timeoutMs = 20000) {
        return !running() || process.waitForFinished(timeoutMs);
    }
    int exitCode() const { return process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process.exitStatus(); }
    void signal(int signo) const { ::kill(pid_t(process.processId()), signo); }
    void kill() {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }

private:
    static constexpr QByteArrayView StepLine{"write step: "};

    QProcess process;
    // Standard error read but not yet a whole line; the steps told but not yet waited for.
    QByteArray errors;
    QStringList steps;
};

// The kind of a step without its file's name: "create", "fsync folder"...
QString stepKind(const QString &step) {
    return step.left(step.lastIndexOf(u' '));
}

// The temporary files beside the settings file that a killed run left.
QStringList leftovers(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral("mosaikon.ini.new~*")},
                                  QDir::Files | QDir::Hidden);
}
void removeLeftovers(const QString &folder) {
    for (const QString &name : leftovers(folder))
        QDir(folder).remove(name);
}

enum class Fault { FolderAsFile, UnwritableFolder, FullFileSystem };

// When a test's signals are sent: once the main window or the chooser is on the screen, or
// as soon as the program catches them, before it has a window.
enum class When { WindowShown, ChooserShown, Started };

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(When)
Q_DECLARE_METATYPE(Start)

class TestExitSettings : public QObject {
    Q_OBJECT

private:
    QTemporaryDir glyphs;

    static QString iniPath(const QString &home) {
        return home + QStringLiteral("/.config/Kalmuswerk/mosaikon.ini");
    }

    // All three sections and one the program does not know, with lines in Latin-1 and
    // binary bytes. Each section of the program's own is rewritten differently at exit: the
    // window is brought back onto the screen, the remembered folders are written without
    // their blanks and in the key's own spelling, the chooser's junk line goes.
    QByteArray settingsBefore() const {
        return "; before the first section\n"
               "[Config]\nPath=" +
               QFile::encodeName(glyphs.path()) +
               "/\nLeft=5000\nTop=30\nHeight=474\nWidth=545\n"
               "[History]\nHistory0=/earlier/   \nhistory1=/second/\n"
               "[Directories]\nHistory0=/chosen/\njunk without equals\nFileview=1\n"
               "[Unknown]\nName=M\xfcller\n\xff\xfe\x01 binary \x80\x1b[0m\r\n" +
               QByteArray("nul \0 inside\n", 13);
    }

    // Starts the program on the settings in home, stopping after each write step, and sends
    // Enter to its focused "Quit the program"; none when no window came.
    std::unique_ptr<Run> startStoppingExit(const QString &home) const {
        auto run = std::make_unique<Run>(home, glyphs.path(), Steps::Stopping);
        const QString window = run->waitForWindow();
        if (window.isEmpty())
            return {};
        run->focus(window, false);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return run;
    }

    // Starts the program on the settings in home and quits it with Enter on its focused
    // "Quit the program"; false when no window came or the program did not end.
    bool quitWithEnter(const QString &home, bool windowManager = false) const {
        Run run(home, glyphs.path());
        const QString window = run.waitForWindow();
        if (window.isEmpty())
            return false;
        run.focus(window, windowManager);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return run.waitForExit();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::exists(Program));
        QImage glyph(32, 16, QImage::Format_RGB32);
        glyph.fill(Qt::darkCyan);
        QVERIFY(glyph.save(glyphs.filePath(QStringLiteral("glyph.bmp")), "BMP"));
    }

    // Killed right after any step of the exit's writes, the program leaves each section
    // either as it was or as it was meant to be, and the file as it stood at that step.
    void killDuringExitWritesLeavesEachSectionWholeOrUntouched() {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".config/Kalmuswerk"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray before = settingsBefore();

        // A run to its end that stops at each write step: the steps, and the file as it
        // stands after each.
        QVERIFY(writeBytes(iniPath(home.path()), before));
        QStringList steps;
        QList<QByteArray> fileAt;
        {
            const std::unique_ptr<Run> run = startStoppingExit(home.path());
            QVERIFY(run);
            for (QString step; !(step = run->waitForStep()).isEmpty(); run->resume()) {
                steps << step;
                fileAt << fileBytes(iniPath(home.path()));
            }
            QVERIFY(run->waitForExit());
            QCOMPARE(run->exitCode(), 0);
        }
        qInfo("write steps of the exit: %s", qPrintable(steps.join(QStringLiteral(", "))));
        const QByteArray after = fileBytes(iniPath(home.path()));
        QCOMPARE(fileAt.constFirst(), before);
        QCOMPARE(fileAt.constLast(), after);
        const auto was = sectionsOf(before);
        const auto meant = sectionsOf(after);
        QCOMPARE(meant.keys(), was.keys());
        for (const QString &name : was.keys()) {
            const bool untouched = name.isEmpty() || name == u"Unknown";
            QVERIFY2((meant[name] == was[name]) == untouched, qPrintable(name));
        }

        // Killed after step k, from the settings and the folder the first run started on.
        const auto killAfter = [&](qsizetype k) {
            const QByteArray at =
                "kill after step " + QByteArray::number(k + 1) + ", " + steps[k].toUtf8() + ": ";
            QVERIFY(writeBytes(iniPath(home.path()), before));
            removeLeftovers(folder);
            const std::unique_ptr<Run> run = startStoppingExit(home.path());
            QVERIFY(run);
            for (qsizetype i = 0; i <= k; ++i) {
                const QString step = run->waitForStep();
                QVERIFY2(stepKind(step) == stepKind(steps[i]),
                         at + "step " + QByteArray::number(i + 1) + " is " + step.toUtf8());
                if (i < k)
                    run->resume();
            }
            run->kill();

            const QByteArray file = fileBytes(iniPath(home.path()));
            const auto now = sectionsOf(file);
            QVERIFY2(now.keys() == was.keys(), at + "sections lost:\n" + file);
            for (const QString &name : was.keys())
                QVERIFY2(now[name] == was[name] || now[name] == meant[name],
                         at + '[' + name.toUtf8() + "] is torn:\n" + now[name]);
            QVERIFY2(file == fileAt[k], at + "not the file that step left:\n" + file);
        };
        for (qsizetype k = 0; k < steps.size() && !QTest::currentTestFailed(); ++k)
            killAfter(k);
        if (QTest::currentTestFailed())
            return;

        // Killed after its first file is written, a run leaves that file behind; the next
        // one removes it before its own writes, and killed right after that, leaves the
        // settings as they were.
        const qsizetype firstWrite = steps.indexOf(QRegularExpression(QStringLiteral("write .*")));
        QVERIFY(firstWrite >= 0);
        killAfter(firstWrite);
        if (QTest::currentTestFailed())
            return;
        const QStringList left = leftovers(folder);
        QCOMPARE(left.size(), qsizetype(1));
        {
            const std::unique_ptr<Run> run = startStoppingExit(home.path());
            QVERIFY(run);
            QCOMPARE(run->waitForStep(), QStringLiteral("remove stale ") + left.constFirst());
            run->kill();
        }
        QCOMPARE(fileBytes(iniPath(home.path())), before);
        QCOMPARE(leftovers(folder), QStringList());

        // With one left again, the next run to its end without stops removes it and writes
        // what the stopped run did.
        killAfter(firstWrite);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(leftovers(folder).size(), qsizetype(1));
        QVERIFY(quitWithEnter(home.path()));
        QCOMPARE(fileBytes(iniPath(home.path())), after);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("mosaikon.ini")});
    }

    // A signal closes the program as its close box does: the settings are written as
    // after a quit, also when a dialog is open, and the exit status is 0. So does a burst of
    // them (a session's end sends TERM and HUP together), and so do signals that come right
    // after the start, before there is a window: they close it once it is there.
    void signalClosesAsTheCloseBoxDoes_data() {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<When>("when");
        const QList<int> burst{SIGTERM, SIGHUP, SIGINT,  SIGINT,  SIGTERM, SIGHUP,
                               SIGHUP,  SIGINT, SIGTERM, SIGTERM, SIGHUP,  SIGINT};
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << When::WindowShown;
        QTest::newRow("SIGHUP") << QList<int>{SIGHUP} << When::WindowShown;
        QTest::newRow("SIGINT") << QList<int>{SIGINT} << When::WindowShown;
        QTest::newRow("SIGTERM and SIGHUP together")
            << QList<int>{SIGTERM, SIGHUP} << When::WindowShown;
        QTest::newRow("a burst of all three") << burst << When::WindowShown;
        QTest::newRow("SIGTERM while the chooser is open")
            << QList<int>{SIGTERM} << When::ChooserShown;
        QTest::newRow("a burst while the chooser is open") << burst << When::ChooserShown;
        QTest::newRow("SIGTERM right after the start") << QList<int>{SIGTERM} << When::Started;
        QTest::newRow("SIGHUP and SIGTERM right after the start")
            << QList<int>{SIGHUP, SIGTERM} << When::Started;
        QTest::newRow("a burst right after the start") << burst << When::Started;
    }

    void signalClosesAsTheCloseBoxDoes() {
        QFETCH(QList<int>, sent);
        QFETCH(When, when);
        const bool chooserOpen = when == When::ChooserShown;

        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Kalmuswerk"))));
        // A folder without bitmaps opens the chooser at start.
        const QTemporaryDir empty;
        QByteArray before = settingsBefore();
        if (chooserOpen)
            before.replace(QFile::encodeName(glyphs.path()), QFile::encodeName(empty.path()));

        // What a quit leaves: the program's own sections rewritten, the others as they were.
        QByteArray quit;
        if (!chooserOpen) {
            QVERIFY(writeBytes(iniPath(home.path()), before));
            QVERIFY(quitWithEnter(home.path()));
            quit = fileBytes(iniPath(home.path()));
        }

        QVERIFY(writeBytes(iniPath(home.path()), before));
        Run run(home.path(), glyphs.path());
        if (when == When::Started) {
            quint64 bits = 0;
            for (const int signo : sent)
                bits |= bitOf(signo);
            QVERIFY(run.waitForHandlers(bits));
        } else {
            QVERIFY(!run.waitForWindow({}, 20000,
                                       chooserOpen ? QStringLiteral("Select Directory") : Title)
                         .isEmpty());
        }
        for (const int signo : sent)
            run.signal(signo);
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);

        const QByteArray after = fileBytes(iniPath(home.path()));
        if (!chooserOpen)
            QCOMPARE(after, quit);
        const auto was = sectionsOf(before);
        const auto now = sectionsOf(after);
        QCOMPARE(now.keys(), was.keys());
        for (const QString &name : was.keys()) {
            const bool untouched = name.isEmpty() || name == u"Unknown";
            QVERIFY2((now[name] == was[name]) == untouched, qPrintable(name));
        }
    }

    // A signal ignored when the program starts (nohup) stays ignored, the others are caught;
    // SIGPIPE is ignored, so that a standard error whose reader has gone never ends the
    // program.
    void signalDispositionsOnceStarted_data() {
        QTest::addColumn<Start>("start");
        QTest::newRow("as a desktop starts it") << Start::Plain;
        QTest::newRow("as nohup starts it") << Start::HangupIgnored;
        QTest::newRow("standard error to a closed pipe") << Start::ErrorsToClosedPipe;
    }

    void signalDispositionsOnceStarted() {
        QFETCH(Start, start);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Kalmuswerk"))));
        QVERIFY(writeBytes(iniPath(home.path()), settingsBefore()));
        Run run(home.path(), glyphs.path(), Steps::Free, start);
        const QString window = run.waitForWindow();
        QVERIFY2(!window.isEmpty(), "no window");

        const quint64 caught = signalSet(run.pid(), "SigCgt");
        const quint64 ignored = signalSet(run.pid(), "SigIgn");
        const bool hangupIgnored = start == Start::HangupIgnored;
        QVERIFY(caught & bitOf(SIGTERM));
        QVERIFY(caught & bitOf(SIGINT));
        QCOMPARE(bool(caught & bitOf(SIGHUP)), !hangupIgnored);
        QCOMPARE(bool(ignored & bitOf(SIGHUP)), hangupIgnored);
        QVERIFY(ignored & bitOf(SIGPIPE));

        run.focus(window, false);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }

    // A second signal while the program is closing ends it at once, even with a box of the
    // exit saves waiting for an answer.
    void secondSignalWhileClosingEndsAtOnce() {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(iniPath(home.path())));
        Run run(home.path(), glyphs.path());
        const QString mainWindow = run.waitForWindow();
        QVERIFY(!mainWindow.isEmpty());
        run.signal(SIGTERM);
        QVERIFY2(!run.waitForWindow({mainWindow}, 10000).isEmpty(), "no box of a refused save");
        run.signal(SIGTERM);
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    }

    // The display connection lost (the X server ends): the toolkit ends the program on the
    // spot, destroying no window, and the settings are written as a quit writes them.
    void lostDisplayWritesAsTheCloseBoxDoes_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }

    void lostDisplayWritesAsTheCloseBoxDoes() {
        QFETCH(bool, windowManager);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Kalmuswerk"))));
        const QByteArray before = settingsBefore();

        // The same screen for the quit and the loss, so that both bring the window back to
        // the same place.
        QByteArray quit;
        {
            XServer desktop;
            QString error;
            QVERIFY2(desktop.start(QSize(1024, 768), windowManager, &error), qPrintable(error));
            const OnDisplay onDesktop(desktop);
            QVERIFY(writeBytes(iniPath(home.path()), before));
            QVERIFY(quitWithEnter(home.path(), windowManager));
            quit = fileBytes(iniPath(home.path()));
        }
        QVERIFY(quit != before);

        XServer desktop;
        QString error;
        QVERIFY2(desktop.start(QSize(1024, 768), windowManager, &error), qPrintable(error));
        const OnDisplay onDesktop(desktop);
        QVERIFY(writeBytes(iniPath(home.path()), before));
        Run run(home.path(), glyphs.path());
        const QString window = run.waitForWindow();
        QVERIFY(!window.isEmpty());
        // As far as the quit had come when its key arrived: framed, and with the keyboard.
        run.focus(window, windowManager);
        QVERIFY(run.waitForFocus(window));
        desktop.killServer();
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(fileBytes(iniPath(home.path())), quit);
        QCOMPARE(leftovers(home.filePath(QStringLiteral(".config/Kalmuswerk"))), QStringList());
    }

    // A logout through the session manager: asked to save itself, the program writes the
    // settings as a quit does and goes on running (the logout may yet be cancelled); told to
    // die, it ends with status 0.
    void sessionManagerLogoutWritesAsTheCloseBoxDoes() {
#if !defined(MOSAIKON_XSMP)
        QSKIP("libSM's headers are missing (scripts/install-deps.sh installs libsm-dev)");
#else
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Kalmuswerk"))));
        const QByteArray before = settingsBefore();
        QVERIFY(writeBytes(iniPath(home.path()), before));
        QVERIFY(quitWithEnter(home.path()));
        const QByteArray quit = fileBytes(iniPath(home.path()));
        QVERIFY(quit != before);

        StandInSessionManager manager;
        QString error;
        QVERIFY2(manager.start(&error), qPrintable(error));
        QVERIFY(writeBytes(iniPath(home.path()), before));
        Run run(home.path(), glyphs.path(), Steps::Free, Start::Plain, manager.address());
        // The toolkit registers while it starts, before there is a window.
        QVERIFY2(manager.waitForClient(20000), "the program did not register");
        QVERIFY(!run.waitForWindow().isEmpty());
        QVERIFY2(manager.saveYourselfForLogout(20000), "the program did not save itself");
        QCOMPARE(fileBytes(iniPath(home.path())), quit);
        QVERIFY(run.running());

        manager.die();
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(fileBytes(iniPath(home.path())), quit);
#endif
    }

    void refusedWriteAtExitIsShownUntilClosed_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("windowManager");
        for (const bool wm : {false, true}) {
            const char *with = wm ? "openbox" : "no window manager";
            QTest::addRow("settings file is a folder, %s", with) << Fault::FolderAsFile << wm;
            QTest::addRow("unwritable settings folder, %s", with) << Fault::UnwritableFolder << wm;
            QTest::addRow("full file system, %s", with) << Fault::FullFileSystem << wm;
        }
    }

    void refusedWriteAtExitIsShownUntilClosed() {
        QFETCH(Fault, fault);
        QFETCH(bool, windowManager);

        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".config/Kalmuswerk"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray before = settingsBefore();
        std::unique_ptr<TinyFileSystem> disk;
        std::unique_ptr<ReadOnlyFolder> locked;
        switch (fault) {
        case Fault::FolderAsFile:
            QVERIFY(QDir().mkdir(iniPath(home.path())));
            break;
        case Fault::UnwritableFolder:
            QVERIFY(writeBytes(iniPath(home.path()), before));
            locked = std::make_unique<ReadOnlyFolder>(folder);
            if (!locked->engaged())
                QSKIP("cannot make a folder refuse writes here");
            break;
        case Fault::FullFileSystem:
            // Four pages: the file, and the rest taken.
            disk = std::make_unique<TinyFileSystem>(folder, 16);
            if (!disk->engaged())
                QSKIP("cannot mount a small file system here");
            QVERIFY(writeBytes(iniPath(home.path()), before));
            QVERIFY(writeBytes(folder + QStringLiteral("/filler"), QByteArray(12288, 'x')));
            break;
        }
        // A server of its own with openbox on it, or the tests' server without one.
        XServer desktop;
        std::unique_ptr<OnDisplay> onDesktop;
        if (windowManager) {
            QString error;
            QVERIFY2(desktop.start(QSize(1024, 768), true, &error), qPrintable(error));
            onDesktop = std::make_unique<OnDisplay>(desktop);
        }

        Run run(home.path(), glyphs.path());
        const QString mainWindow = run.waitForWindow();
        QVERIFY(!mainWindow.isEmpty());
        run.focus(mainWindow, windowManager);
        // Enter held down quits, and is let go only once the first box is up: its repeats
        // must not answer the boxes that follow.
        xdotool({QStringLiteral("keydown"), QStringLiteral("Return")});
        QStringList seen{mainWindow};
        QString box = run.waitForWindow(seen, 5000);
        xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});

        // Each box stays until it is closed: the first with a click on OK, the next with
        // Enter, and so on; the program ends after the last.
        int boxes = 0;
        // The next box, or the program's end after the last one.
        for (; !box.isEmpty(); box = run.waitForWindow(seen)) {
            seen << box;
            ++boxes;
            // Once it has the keyboard, whatever the held key sent has reached it.
            QVERIFY2(run.waitForFocus(box), "the box never got the keyboard");
            QVERIFY2(run.windows().contains(box), "the box closed by itself");
            if (boxes % 2) {
                // OK sits at the bottom right of the box.
                QHash<QString, int> g;
                const QStringList shell =
                    xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), box})
                        .split(u'\n');
                for (const QString &line : shell)
                    g.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
                xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), box,
                         QString::number(g.value(QStringLiteral("WIDTH")) - 50),
                         QString::number(g.value(QStringLiteral("HEIGHT")) - 24),
                         QStringLiteral("click"), QStringLiteral("1")});
            } else {
                xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            }
            QVERIFY2(QTest::qWaitFor([&] { return !run.windows().contains(box); }, 5000),
                     boxes % 2 ? "a click on OK did not close the box"
                               : "Enter did not close the box");
        }
        QVERIFY(run.waitForExit());
        QCOMPARE(run.exitCode(), 0);
        // The chooser's section, the main window's and the history's; a history that could
        // not be read has nothing to save.
        QCOMPARE(boxes, fault == Fault::FolderAsFile ? 2 : 3);

        switch (fault) {
        case Fault::FolderAsFile:
            QVERIFY(QFileInfo(iniPath(home.path())).isDir());
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("mosaikon.ini")});
            break;
        case Fault::UnwritableFolder:
        case Fault::FullFileSystem:
            // A refused save changes nothing: the chooser's erase does not reach the file
            // without the folders it was to write.
            QCOMPARE(fileBytes(iniPath(home.path())), before);
            break;
        }
    }
};

int main(int argc, char *argv[]) {
    return XSession::runTests(argc, argv, [](int argc, char **argv) {
        TestExitSettings tc;
        return QTest::qExec(&tc, argc, argv);
    });
}

#include "tst_exitsettings.moc"
