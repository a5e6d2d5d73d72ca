// The main window's place and size on a Wayland compositor, weston's headless back end. The
// compositor places the windows and never tells a client where they are: the stored corner
// is kept as it was read, and the stored size is the frame's, with no drift from session to
// session. Skipped, with the reason, where weston or Qt's Wayland platform is missing.
#include "app/MosaikonMain.h"
#include "settings/IniFile.h"
#include "support/ProgramWindows.h"
#include "support/TextFiles.h"
#include "widgets/Application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A headless weston with a socket of its own in a runtime folder of its own.
class Weston {
public:
    Weston() = default;
    ~Weston() {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(1000);
        }
    }
    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;

    // Starts it and points this process's Wayland clients at it; why not, or empty text.
    QString start() {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            return QStringLiteral("weston is not installed (scripts/install-deps.sh installs it)");
        if (!runtime.isValid())
            return QStringLiteral("no runtime folder for weston");
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        const QString socket = QStringLiteral("mosaikon-test");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(runtime.filePath(QStringLiteral("weston.log")));
        process.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=headless-backend.so"),
                       QStringLiteral("--socket=") + socket, QStringLiteral("--width=1600"),
                       QStringLiteral("--height=1200"), QStringLiteral("--idle-time=0")});
        if (!process.waitForStarted(10000))
            return QStringLiteral("weston cannot start: ") + process.errorString();
        // Serving once its socket is there.
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(runtime.filePath(socket))) {
            if (process.state() == QProcess::NotRunning || t.elapsed() > 15000)
                return QStringLiteral("weston cannot start: ") + log();
            QThread::msleep(50);
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("WAYLAND_DISPLAY", socket.toLatin1());
        return {};
    }

private:
    QString log() const {
        QFile f(runtime.filePath(QStringLiteral("weston.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(600))
                                           : QStringLiteral("no output");
    }

    QTemporaryDir runtime;
    QProcess process;
};

QRect storedRect() {
    const TIniFile ini(programIniPath());
    return QRect(ini.readInteger("Config", "Left", 0), ini.readInteger("Config", "Top", 0),
                 ini.readInteger("Config", "Width", 0), ini.readInteger("Config", "Height", 0));
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

public:
    explicit TestWayland(const QString &whyNot)
        : whyNot(whyNot) {}

private Q_SLOTS:
    void initTestCase() {
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        if (QGuiApplication::platformName() != u"wayland")
            QSKIP("Qt's Wayland platform is missing (qt6-wayland; scripts/install-deps.sh "
                  "installs it)");
        QVERIFY(glyphs.isValid());
    }

    // Three sessions each: untouched, each stores what it read; resized, each stores the
    // frame's new size, and the corner as it was read all along, also one that lies off the
    // screen here (stored on a larger one, or by a run that took Wayland's word for it).
    void storedRectangleKept_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("resize");
        QTest::newRow("untouched") << QRect(279, 179, 565, 487) << false;
        QTest::newRow("resized") << QRect(279, 179, 565, 487) << true;
        QTest::newRow("off the screen") << QRect(3000, -30, 565, 487) << false;
    }
    void storedRectangleKept() {
        QFETCH(QRect, stored);
        QFETCH(bool, resize);
        const QPoint corner = stored.topLeft();
        QDir().mkpath(QFileInfo(programIniPath()).path());
        QVERIFY(writeLines(programIniPath(), {"[Config]", "Path=" + glyphs.path() + u'/',
                                              QStringLiteral("Left=%1").arg(stored.left()),
                                              QStringLiteral("Top=%1").arg(stored.top()),
                                              QStringLiteral("Width=%1").arg(stored.width()),
                                              QStringLiteral("Height=%1").arg(stored.height())}));
        for (int session = 0; session < 3; ++session) {
            {
                TfmMain w;
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
                // Framed by its decoration, the window is fitted into it.
                QTRY_VERIFY(w.frameGeometry() != w.geometry());
                QTRY_COMPARE(w.frameGeometry().size(), stored.size());
                if (resize) {
                    const QSize larger = w.size() + QSize(17, 9);
                    w.resize(larger);
                    QTRY_COMPARE(w.size(), larger);
                    stored.setSize(w.frameGeometry().size());
                }
            }
            QCOMPARE(storedRect(), stored);
        }
        QCOMPARE(stored.topLeft(), corner);
    }

private:
    QString whyNot;
    QTemporaryDir glyphs;
};

int main(int argc, char *argv[]) {
#if defined(__SANITIZE_ADDRESS__)
    // Qt's Wayland platform leaves protocol objects of its connection to the process's end,
    // and so does its window decoration, whose library is unloaded by then: its frames name
    // nothing a suppression could match. Leaks of the window's own code are looked for in
    // the tests of the main window.
    __lsan_disable();
#endif
    Weston weston;
    const QString whyNot = weston.start();
    // Without weston the tests skip; the application still needs a platform to start on.
    qputenv("QT_QPA_PLATFORM", whyNot.isEmpty() ? "wayland;offscreen" : "offscreen");
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Mosaikon"));
    TestWayland tc(whyNot);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_wayland.moc"
