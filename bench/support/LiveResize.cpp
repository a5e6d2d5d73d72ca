#include "LiveResize.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QResizeEvent>
#include <QSet>
#include <QWidget>

namespace {

// Notes every size the window is given.
class SizeLog : public QObject {
public:
    QSet<QPair<int, int>> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Resize) {
            const QSize s = static_cast<QResizeEvent *>(event)->size();
            seen.insert({s.width(), s.height()});
        }
        return false;
    }
};

} // namespace

int liveResize(QWidget *window, const QList<QSize> &sizes, int paceMs) {
    // One xdotool run for all the sizes: starting a program per size would set the pace.
    QStringList args;
    const QString id = QString::number(window->winId());
    const QString pause = QString::number(paceMs / 1000.0, 'f', 3);
    for (const QSize &s : sizes)
        args << QStringLiteral("windowsize") << id << QString::number(s.width())
             << QString::number(s.height()) << QStringLiteral("sleep") << pause;

    SizeLog log;
    window->installEventFilter(&log);
    QProcess driver;
    driver.start(QStringLiteral("xdotool"), args);
    if (!driver.waitForStarted(5000))
        return -1;
    while (driver.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The last size may still be on its way.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->removeEventFilter(&log);
    if (driver.exitStatus() != QProcess::NormalExit || driver.exitCode() != 0)
        return -1;

    int received = 0;
    for (const QSize &s : sizes)
        received += log.seen.contains({s.width(), s.height()}) ? 1 : 0;
    return received;
}
