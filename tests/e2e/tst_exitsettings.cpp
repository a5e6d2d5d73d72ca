// The settings the real program writes as it ends, under a real X server: killed at any
// moment of those writes, it leaves every section either as it was or as it was meant to
// be; a write the file system refuses is told in a box that stays until the user closes
// it, with the mouse or the keyboard, with and without a window manager.
#include "XSession.h"

#include "support/ReadOnlyFolder.h"
#include "support/TinyFileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/resource.h>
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

// Runs the calling process, and the programs it starts meanwhile, on one processor for as
// long as the guard lives; started with low priority, a program's step then wakes the
// caller at once, so that a kill lands right behind the step it follows.
class OneProcessor {
public:
    OneProcessor() {
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof before, &before); }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t before{};
};

// One start of the program with the given home folder, in a working folder with glyphs.
class Run {
public:
    Run(const QString &home, const QString &workDir, bool lowPriority = false) {
        if (lowPriority)
            process.setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, 19); });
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
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

    // The program's visible windows titled "Mosaikon".
    QStringList windows() const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(process.processId()), QStringLiteral("--name"),
                        QStringLiteral("^Mosaikon$")})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    // Waits for a window titled "Mosaikon" other than those in `besides`; empty when none
    // comes or the program ends first.
    QString waitForWindow(const QStringList &besides = {}, int timeoutMs = 20000) const {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs && running()) {
            for (const QString &id : windows())
                if (!besides.contains(id))
                    return id;
            QThread::msleep(50);
        }
        return {};
    }

    // Waits until window has the keyboard; false when it does not get it.
    bool waitForFocus(const QString &window, int timeoutMs = 5000) const {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs && running()) {
            if (xdotool({QStringLiteral("getwindowfocus")}) == window)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // Gives the keyboard to the main window, through the window manager where one runs.
    void focus(const QString &window, bool windowManager) const {
        xdotool({windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                 QStringLiteral("--sync"), window});
    }

    bool running() const { return process.state() != QProcess::NotRunning; }
    bool waitForExit(int timeoutMs = 20000) {
        return !running() || process.waitForFinished(timeoutMs);
    }
    int exitCode() const { return process.exitCode(); }
    void kill() {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }

private:
    QProcess process;
};

// Follows the exit writes in the settings folder: each of our temporary files made, and
// each rename over the settings file, which ends one owner's writes.
class WriteWatch {
public:
    explicit WriteWatch(const QString &folder)
        : fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~WriteWatch() {
        if (fd >= 0)
            ::close(fd);
    }
    WriteWatch(const WriteWatch &) = delete;
    WriteWatch &operator=(const WriteWatch &) = delete;

    // Waits for the count-th step of the writes.
    bool waitForSteps(int count, int timeoutMs) {
        int steps = 0;
        return waitFor(timeoutMs, [&](const Event &) { return ++steps == count; });
    }
    // The number of steps up to the renames-th rename; 0 when it does not come.
    int stepsUntilRenames(int renames, int timeoutMs) {
        int steps = 0;
        int seen = 0;
        const bool done = waitFor(timeoutMs, [&](const Event &e) {
            ++steps;
            return (e.mask & IN_MOVED_TO) && ++seen == renames;
        });
        return done ? steps : 0;
    }

private:
    struct Event {
        quint32 mask;
        QByteArray name;
    };

    template <typename Match> bool waitFor(int timeoutMs, Match match) {
        QElapsedTimer t;
        t.start();
        alignas(inotify_event) char buffer[4096];
        while (fd >= 0) {
            while (!pending.isEmpty()) {
                const Event e = pending.takeFirst();
                if (match(e))
                    return true;
            }
            if (t.elapsed() >= timeoutMs)
                return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                const QByteArray name(e->len > 0 ? e->name : "");
                if (((e->mask & IN_CREATE) && name.contains(".new~")) ||
                    ((e->mask & IN_MOVED_TO) && name == "mosaikon.ini"))
                    pending.append({e->mask, name});
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return false;
    }

    int fd;
    // Events read but not yet looked at.
    QList<Event> pending;
};

enum class Fault { FolderAsFile, UnwritableFolder, FullFileSystem };

} // namespace

Q_DECLARE_METATYPE(Fault)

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

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::exists(Program));
        QImage glyph(32, 16, QImage::Format_RGB32);
        glyph.fill(Qt::darkCyan);
        QVERIFY(glyph.save(glyphs.filePath(QStringLiteral("glyph.bmp")), "BMP"));
    }

    void killDuringExitWritesLeavesEachSectionWholeOrUntouched() {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".config/Kalmuswerk"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray before = settingsBefore();

        // A run to its end: the sections as the exit writes mean them, and the steps of the
        // writes: each temporary file made and the three owners' renames.
        QVERIFY(writeBytes(iniPath(home.path()), before));
        int steps = 0;
        {
            WriteWatch watch(folder);
            Run run(home.path(), glyphs.path());
            const QString window = run.waitForWindow();
            QVERIFY(!window.isEmpty());
            run.focus(window, false);
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            steps = watch.stepsUntilRenames(3, 20000);
            QVERIFY(steps > 3);
            QVERIFY(run.waitForExit());
            QCOMPARE(run.exitCode(), 0);
        }
        const QByteArray after = fileBytes(iniPath(home.path()));
        const auto was = sectionsOf(before);
        const auto meant = sectionsOf(after);
        QCOMPARE(meant.keys(), was.keys());
        for (const QString &name : was.keys()) {
            const bool untouched = name.isEmpty() || name == u"Unknown";
            QVERIFY2((meant[name] == was[name]) == untouched, qPrintable(name));
        }

        // Killed at a random moment of the writes: right after a step chosen at random, or a
        // little later.
        const OneProcessor sharing;
        constexpr int Runs = 200;
        QHash<QString, int> asBefore;
        int allWritten = 0;
        for (int k = 0; k < Runs; ++k) {
            QVERIFY(writeBytes(iniPath(home.path()), before));
            WriteWatch watch(folder);
            Run run(home.path(), glyphs.path(), true);
            const QString window = run.waitForWindow();
            QVERIFY(!window.isEmpty());
            run.focus(window, false);
            // The key is sent while the watch already looks, so that no step goes unseen.
            QProcess key;
            key.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
            QVERIFY(watch.waitForSteps(QRandomGenerator::global()->bounded(1, steps + 1), 20000));
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(60)));
            run.kill();
            key.waitForFinished(5000);

            const auto now = sectionsOf(fileBytes(iniPath(home.path())));
            QCOMPARE(now.keys(), was.keys());
            for (const QString &name : was.keys()) {
                QVERIFY2(now[name] == was[name] || now[name] == meant[name],
                         qPrintable(QStringLiteral("run %1: [%2] is torn:\n%3")
                                        .arg(k)
                                        .arg(name, QString::fromUtf8(now[name]))));
                if (now[name] == was[name] && now[name] != meant[name])
                    ++asBefore[name];
            }
            allWritten += now == meant ? 1 : 0;
        }
        qInfo("%d kills in writes of %d steps; sections left as before: Directories %d, "
              "Config %d, History %d; all written: %d",
              Runs, steps, asBefore.value(QStringLiteral("Directories")),
              asBefore.value(QStringLiteral("Config")), asBefore.value(QStringLiteral("History")),
              allWritten);
        QVERIFY(allWritten < Runs);

        // The next run to its end removes what the killed ones left behind.
        QVERIFY(writeBytes(iniPath(home.path()), before));
        {
            Run run(home.path(), glyphs.path());
            const QString window = run.waitForWindow();
            QVERIFY(!window.isEmpty());
            run.focus(window, false);
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            QVERIFY(run.waitForExit());
        }
        QCOMPARE(fileBytes(iniPath(home.path())), after);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("mosaikon.ini")});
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
        for (; !box.isEmpty(); box = run.waitForWindow(seen, 3000)) {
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
            QElapsedTimer t;
            t.start();
            while (run.windows().contains(box) && t.elapsed() < 5000)
                QThread::msleep(50);
            QVERIFY2(!run.windows().contains(box), boxes % 2 ? "a click on OK did not close the box"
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
