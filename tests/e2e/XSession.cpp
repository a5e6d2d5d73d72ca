#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

std::unique_ptr<QProcess> server;

} // namespace

namespace XSession {

QStringList missingTools() {
    QStringList missing;
    for (const char *tool : {"Xvfb", "xdotool", "xclip"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing;
}

bool start(QString *error) {
    server = std::make_unique<QProcess>();
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server->waitForStarted(10000)) {
        *error = QStringLiteral("cannot start Xvfb: ") + server->errorString();
        return false;
    }
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < 15000) {
        server->waitForReadyRead(500);
        out += server->readAllStandardOutput();
    }
    bool ok = false;
    const int display = out.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb did not tell its display: ") +
                 QString::fromLocal8Bit(server->readAllStandardError());
        return false;
    }
    qputenv("DISPLAY", ":" + QByteArray::number(display));
    return true;
}

void stop() {
    if (server) {
        server->terminate();
        server->waitForFinished(5000);
        server.reset();
    }
}

int runTests(int argc, char *argv[], const std::function<int(int, char **)> &tests,
             const QStringList &extraTools) {
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QStringList missing = missingTools();
    for (const QString &tool : extraTools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s: missing %s; scripts/install-deps.sh installs them\n",
                     qPrintable(name), qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    QString error;
    if (!start(&error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        result = tests(argc, argv);
    }
    stop();
    return result;
}

QString run(const QString &program, const QStringList &args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString clipboardText() {
    return run(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
               5000);
}

QImage grabScreen() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32)
                  : QImage();
}

} // namespace XSession

ProgramRun::ProgramRun(const QString &program, const QStringList &iniLines,
                       const QString &workDir) {
    const QString config = home.path() + QStringLiteral("/.config");
    if (!iniLines.isEmpty()) {
        QDir().mkpath(config + QStringLiteral("/Kalmuswerk"));
        QFile f(iniPath());
        if (f.open(QIODevice::WriteOnly))
            f.write(iniLines.join(u'\n').toUtf8() + '\n');
    }
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The pointer stays where an earlier run left it: put it where no window is.
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("1020"), QStringLiteral("760")});
    process.start(program, {});
    process.waitForStarted(10000);

    mainWindow = waitForWindow(QStringLiteral("Mosaikon"));
    if (mainWindow.isEmpty())
        return;
    const QStringList shell =
        XSession::run(QStringLiteral("xdotool"),
                      {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), mainWindow})
            .split(u'\n');
    QHash<QString, int> g;
    for (const QString &line : shell) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            g.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    client = QRect(g.value(QStringLiteral("X")), g.value(QStringLiteral("Y")),
                   g.value(QStringLiteral("WIDTH")), g.value(QStringLiteral("HEIGHT")));
    // No window manager: the keyboard goes to the window that is given the focus.
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow});
    QTest::qWait(300); // the first paint of the board
}

ProgramRun::~ProgramRun() {
    if (running()) {
        process.kill();
        process.waitForFinished(5000);
    }
}

namespace {

// The visible windows whose title is exactly title.
QStringList windowsTitled(const QString &title) {
    const QString ids = XSession::run(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')},
        5000);
    return ids.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QString ProgramRun::waitForWindow(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QStringList ids = windowsTitled(title);
        if (!ids.isEmpty())
            return ids.first().trimmed();
        QThread::msleep(100);
    }
    return {};
}

bool ProgramRun::windowGone(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (windowsTitled(title).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

void ProgramRun::clickAt(const QPoint &clientPos, int button) {
    const QPoint p = client.topLeft() + clientPos;
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                   QString::number(p.y()), QStringLiteral("click"), QString::number(button)});
    QTest::qWait(150);
}

void ProgramRun::moveTo(const QPoint &clientPos) {
    const QPoint p = client.topLeft() + clientPos;
    XSession::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(150);
}

void ProgramRun::key(const QString &keys) {
    XSession::run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    QTest::qWait(150);
}

void ProgramRun::type(const QString &text) {
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    QTest::qWait(150);
}

QImage ProgramRun::grabClient() {
    return XSession::grabScreen().copy(client);
}

bool ProgramRun::quitWithEnter() {
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow});
    key(QStringLiteral("Return"));
    return waitForExit();
}

bool ProgramRun::waitForExit(int timeoutMs) {
    if (process.state() == QProcess::NotRunning)
        return true;
    return process.waitForFinished(timeoutMs);
}

bool ProgramRun::running() const {
    return process.state() != QProcess::NotRunning;
}

QString ProgramRun::iniPath() const {
    return home.path() + QStringLiteral("/.config/Kalmuswerk/mosaikon.ini");
}
