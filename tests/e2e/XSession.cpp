#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>

namespace {

XServer mainServer;

// A tool's run with DISPLAY set to display.
QString runOn(const QByteArray &display, const QString &program, const QStringList &args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

bool XServer::start(QSize screen, bool windowManager, QString *error) {
    server = std::make_unique<QProcess>();
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    // -noreset: by default the server resets when its last client goes, and a program that
    // connects meanwhile has its connection reset and aborts (Qt cannot start without its
    // display); the tests start and end one program after another.
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                   QStringLiteral("-screen"), QStringLiteral("0"), size,
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb did not tell its display: ") +
                 QString::fromLocal8Bit(server->readAllStandardError());
        return false;
    }
    name = ":" + QByteArray::number(number);
    if (!windowManager)
        return true;

    manager = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(name));
    manager->setProcessEnvironment(env);
    manager->setStandardOutputFile(QProcess::nullDevice()); // its notes on a missing menu
    manager->setStandardErrorFile(QProcess::nullDevice());
    manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager->waitForStarted(10000)) {
        *error = QStringLiteral("cannot start openbox: ") + manager->errorString();
        return false;
    }
    // Running once it names itself on the root window.
    while (t.elapsed() < 20000) {
        if (runOn(name, QStringLiteral("xprop"),
                  {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id")))
            return true;
        QThread::msleep(100);
    }
    *error = QStringLiteral("openbox did not start");
    return false;
}

void XServer::stop() {
    for (std::unique_ptr<QProcess> *p : {&manager, &server})
        if (*p) {
            (*p)->terminate();
            if (!(*p)->waitForFinished(5000)) {
                (*p)->kill();
                (*p)->waitForFinished(1000);
            }
            p->reset();
        }
}

void XServer::killServer() {
    if (!server)
        return;
    server->kill();
    server->waitForFinished(10000);
    server.reset();
}

OnDisplay::OnDisplay(const XServer &server)
    : previous(qgetenv("DISPLAY")) {
    qputenv("DISPLAY", server.display());
}

OnDisplay::~OnDisplay() {
    qputenv("DISPLAY", previous);
}

namespace XSession {

QStringList missingTools() {
    QStringList missing;
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xclip", "xwininfo", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing;
}

bool start(QString *error) {
    if (!mainServer.start(QSize(1024, 768), false, error))
        return false;
    qputenv("DISPLAY", mainServer.display());
    return true;
}

void stop() {
    mainServer.stop();
}

int runTests(int argc, char *argv[], const std::function<int(int, char **)> &tests) {
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const QStringList missing = missingTools();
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

QString primaryText() {
    return run(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("primary")},
               5000);
}

QImage grabScreen() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32)
                  : QImage();
}

QStringList windowsTitled(const QString &title) {
    const QString ids =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')},
            5000);
    return ids.split(u'\n', Qt::SkipEmptyParts);
}

QRect windowRect(const QString &window) {
    // xwininfo tells where the window is on the screen also when a window manager has put it
    // into a frame of its own.
    const QStringList lines =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}, 5000).split(u'\n');
    const auto value = [&lines](QLatin1StringView key) {
        for (const QString &line : lines) {
            const QString l = line.trimmed();
            if (l.startsWith(key))
                return l.mid(key.size()).trimmed().toInt();
        }
        return -1;
    };
    return QRect(value(QLatin1StringView("Absolute upper-left X:")),
                 value(QLatin1StringView("Absolute upper-left Y:")),
                 value(QLatin1StringView("Width:")), value(QLatin1StringView("Height:")));
}

QMargins frameExtents(const QString &window) {
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom", or "not found".
    const QString out =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")}, 5000);
    const qsizetype eq = out.indexOf(u'=');
    if (eq < 0)
        return {};
    const QStringList n = out.mid(eq + 1).split(u',');
    if (n.size() != 4)
        return {};
    return QMargins(n[0].trimmed().toInt(), n[2].trimmed().toInt(), n[1].trimmed().toInt(),
                    n[3].trimmed().toInt());
}

} // namespace XSession

ProgramRun::ProgramRun(const QString &program, const QStringList &iniLines, const QString &workDir,
                       const QStringList &arguments) {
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
    process.start(program, arguments);
    process.waitForStarted(10000);

    mainWindow = waitForWindow(QStringLiteral("Mosaikon"));
    if (mainWindow.isEmpty())
        return;
    locate();
    // No window manager: the keyboard goes to the window that is given the focus.
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow});
}

ProgramRun::~ProgramRun() {
    if (running()) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void ProgramRun::locate() {
    client = XSession::windowRect(mainWindow);
}

QRect ProgramRun::outerRect() const {
    const QRect now = XSession::windowRect(mainWindow);
    return now.marginsAdded(XSession::frameExtents(mainWindow));
}

void ProgramRun::waitForFrame(const QRect &outer) {
    (void)QTest::qWaitFor([&] { return outerRect() == outer; }, 3000);
    locate();
}

QRect ProgramRun::toolTipRect() const {
    for (const QString &id : shownWindows())
        if (XSession::run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")}, 5000)
                .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLTIP")))
            return XSession::windowRect(id);
    return {};
}

QRect ProgramRun::popupMenuRect() const {
    // A window of the program's own that no window manager frames, and not its tool tip.
    for (const QString &id : shownWindows()) {
        if (id == mainWindow)
            continue;
        const QString info = XSession::run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const QString type =
            XSession::run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        if (info.contains(QStringLiteral("Override Redirect State: yes")) &&
            !type.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLTIP")))
            return XSession::windowRect(id);
    }
    return {};
}

QStringList ProgramRun::shownWindows() const {
    return XSession::run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--classname"), QStringLiteral("^mosaikon$")},
                         5000)
        .split(u'\n', Qt::SkipEmptyParts);
}

QString ProgramRun::waitForWindow(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QStringList ids = XSession::windowsTitled(title);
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
        if (XSession::windowsTitled(title).isEmpty())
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
}

void ProgramRun::moveTo(const QPoint &clientPos) {
    const QPoint p = client.topLeft() + clientPos;
    XSession::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(p.x()), QString::number(p.y())});
}

void ProgramRun::key(const QString &keys) {
    XSession::run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void ProgramRun::type(const QString &text) {
    XSession::run(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
}

QImage ProgramRun::grabClient() {
    return XSession::grabScreen().copy(client);
}

QColor ProgramRun::pixelAt(const QPoint &clientPos) const {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QPoint p = client.topLeft() + clientPos;
    return screen->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool ProgramRun::waitForPixel(const QPoint &clientPos, const QColor &colour, int timeoutMs) const {
    return QTest::qWaitFor([&] { return pixelAt(clientPos) == colour; }, timeoutMs);
}

bool ProgramRun::watchesFolder(const QString &folder) const {
    // Each inotify descriptor of the program lists its watches in its fdinfo, with the
    // watched inode in hexadecimal: "inotify wd:1 ino:1a2b sdev:...".
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    const QByteArray inode = "ino:" + QByteArray::number(quint64(info.st_ino), 16) + ' ';
    const QString fdinfo = QStringLiteral("/proc/%1/fdinfo").arg(process.processId());
    for (const QString &fd : QDir(fdinfo).entryList(QDir::Files)) {
        QFile f(fdinfo + u'/' + fd);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(inode))
            return true;
    }
    return false;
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
