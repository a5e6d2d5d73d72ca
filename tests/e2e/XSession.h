#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A private X server with a screen of its own size, with or without a window manager.
class XServer {
public:
    XServer() = default;
    ~XServer() { stop(); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts Xvfb on a free display, and openbox on it when asked; false (with a message)
    // when either fails.
    bool start(QSize screen, bool windowManager, QString *error);
    void stop();
    // Ends the X server alone, at once, as when it crashes or its session ends: its clients
    // lose their connection.
    void killServer();
    const QByteArray &display() const noexcept { return name; }

private:
    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> manager;
    QByteArray name;
};

// While it lives, the tools and the programs started go to another server's display.
class OnDisplay {
public:
    explicit OnDisplay(const XServer &server);
    ~OnDisplay();
    OnDisplay(const OnDisplay &) = delete;
    OnDisplay &operator=(const OnDisplay &) = delete;

private:
    QByteArray previous;
};

// The end-to-end tests' own X server, and the tools that drive it as a person would:
// xdotool for the mouse and the keyboard, xclip for the clipboard, xwininfo and xprop for
// where the windows are.
namespace XSession {

// What is missing of Xvfb, openbox, xdotool, xclip, xwininfo and xprop; empty when all are
// there.
QStringList missingTools();
// Starts the tests' X server (1024 x 768, no window manager) and sets DISPLAY; false (with
// a message) when it fails.
bool start(QString *error);
void stop();

// main() of a test under the tests' X server: makes sure that the tools above are there,
// starts the server, runs the tests with a QGuiApplication on it and stops the server.
int runTests(int argc, char *argv[], const std::function<int(int, char **)> &tests);

// Runs a tool to its end and gives its standard output; empty on failure.
QString run(const QString &program, const QStringList &args, int timeoutMs = 15000);
// The text on the clipboard that Ctrl+V pastes.
QString clipboardText();
// The text of the primary selection, which a middle click pastes.
QString primaryText();
// The whole screen.
QImage grabScreen();
// The visible windows whose title is exactly title.
QStringList windowsTitled(const QString &title);
// A window's rectangle on the screen, without the frame a window manager draws around it.
QRect windowRect(const QString &window);
// The frame a window manager drew around a window; none without one.
QMargins frameExtents(const QString &window);

} // namespace XSession

// One start of the program under test, with a home folder of its own.
class ProgramRun {
public:
    // iniLines: the settings file to start with (none when empty); workDir: the working
    // folder to start in; arguments: the program's command line.
    ProgramRun(const QString &program, const QStringList &iniLines, const QString &workDir,
               const QStringList &arguments = {});
    ~ProgramRun();

    // Waits for a visible window with exactly this title; its id, or empty.
    QString waitForWindow(const QString &title, int timeoutMs = 20000);
    bool windowGone(const QString &title, int timeoutMs = 10000);
    const QString &windowId() const noexcept { return mainWindow; }
    // The main window's client rectangle on the screen, as it was last located.
    QRect mainRect() const { return client; }
    // Locates the main window again, after the window manager moved or resized it.
    void locate();
    // The main window's outer rectangle now: the client and the window manager's frame.
    QRect outerRect() const;
    // Waits a little for the window manager's frame to settle at outer, then locates the
    // window; for tests of other things than the window's place.
    void waitForFrame(const QRect &outer);
    // The rectangle of the program's tool tip shown now; empty when none is shown.
    QRect toolTipRect() const;
    // The rectangle of the program's pop-up menu shown now; empty when none is shown.
    QRect popupMenuRect() const;

    void clickAt(const QPoint &clientPos, int button = 1);
    void moveTo(const QPoint &clientPos);
    void key(const QString &keys);
    void type(const QString &text);
    // The main window's client area as shown now.
    QImage grabClient();
    // The colour shown at a point of the main window's client area, and a wait until it is
    // colour (a glyph on the board, a button's look); false when it is not in time.
    QColor pixelAt(const QPoint &clientPos) const;
    bool waitForPixel(const QPoint &clientPos, const QColor &colour, int timeoutMs = 10000) const;
    // Whether the program has the kernel tell it of changes in folder (an inotify watch).
    bool watchesFolder(const QString &folder) const;

    // Closes the program with Enter on its focused quit button and waits for its end.
    bool quitWithEnter();
    bool waitForExit(int timeoutMs = 15000);
    bool running() const;
    // The program's process, whose id is also that of its user-interface thread.
    qint64 processId() const { return process.processId(); }
    QString iniPath() const;
    QString homePath() const { return home.path(); }

private:
    // The program's windows shown now.
    QStringList shownWindows() const;

    QTemporaryDir home;
    QProcess process;
    QString mainWindow;
    QRect client;
};
