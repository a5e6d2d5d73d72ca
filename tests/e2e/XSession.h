#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A private X server for the end-to-end tests, and the tools that drive it as a person
// would: xdotool for the mouse and the keyboard, xclip for the clipboard.
namespace XSession {

// What is missing of Xvfb, xdotool and xclip; empty when all are there.
QStringList missingTools();
// Starts Xvfb on a free display and sets DISPLAY; false (with a message) when it fails.
bool start(QString *error);
void stop();

// main() of a test under a private X server: makes sure that Xvfb, xdotool, xclip and the
// extra tools are there, starts the server, runs the tests with a QGuiApplication on it
// and stops the server again.
int runTests(int argc, char *argv[], const std::function<int(int, char **)> &tests,
             const QStringList &extraTools = {});

// Runs a tool to its end and gives its standard output; empty on failure.
QString run(const QString &program, const QStringList &args, int timeoutMs = 15000);
// The text on the clipboard that Ctrl+V pastes.
QString clipboardText();
// The whole screen.
QImage grabScreen();

} // namespace XSession

// One start of the program under test, with a home folder of its own.
class ProgramRun {
public:
    // iniLines: the settings file to start with (none when empty); workDir: the working
    // folder to start in.
    ProgramRun(const QString &program, const QStringList &iniLines, const QString &workDir);
    ~ProgramRun();

    // Waits for a visible window with exactly this title; its id, or empty.
    QString waitForWindow(const QString &title, int timeoutMs = 20000);
    bool windowGone(const QString &title, int timeoutMs = 10000);
    // The main window's client rectangle on the screen.
    QRect mainRect() const { return client; }

    void clickAt(const QPoint &clientPos, int button = 1);
    void moveTo(const QPoint &clientPos);
    void key(const QString &keys);
    void type(const QString &text);
    // The main window's client area as shown now.
    QImage grabClient();

    // Closes the program with Enter on its focused quit button and waits for its end.
    bool quitWithEnter();
    bool waitForExit(int timeoutMs = 15000);
    bool running() const;
    QString iniPath() const;
    QString homePath() const { return home.path(); }

private:
    QTemporaryDir home;
    QProcess process;
    QString mainWindow;
    QRect client;
};
