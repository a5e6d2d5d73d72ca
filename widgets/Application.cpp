#include "widgets/Application.h"

#include "errors/Error.h"
#include "errors/ReportText.h"
#include "widgets/Guarded.h"
#include "widgets/MessageBox.h"
#include "widgets/SettingsWriter.h"
#include "widgets/TerminationSignals.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QSemaphore>
#include <QSessionManager>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

// What is told of an exception that carries no message of its own; asked for when it is
// shown, so that a translation loaded at start is taken.
QString unknownError() {
    return QCoreApplication::translate("TApplication", "Unbekannter Fehler");
}

// When the connection to the display breaks, the toolkit tells so and ends the program on
// the spot, destroying no window: the settings are written then, from the windows as they
// stand, without a box. The toolkit's message comes first, on the user-interface thread
// (X11) or on the thread that reads the display's events (Wayland), which then waits for
// the user-interface thread to write them, a while at most; the end of the process is the
// net for any other way out.
QtMessageHandler messagesPassedOn = nullptr;
constexpr int LostDisplayWaitMs = 3000;

bool tellsLostDisplay(const QString &message) {
    return message.startsWith(u"The X11 connection broke") ||
           message.startsWith(u"The Wayland connection broke") ||
           message.startsWith(u"The Wayland connection experienced a fatal error");
}

void lostDisplay() {
    auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        app->writeSettingsAtLoss();
        return;
    }
    // The user-interface thread may itself wait for this one: never longer than a while.
    const auto written = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        app,
        [app, written] {
            guarded([&] {
                app->writeSettingsAtLoss();
                written->release();
            });
        },
        Qt::QueuedConnection);
    written->tryAcquire(1, LostDisplayWaitMs);
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    const bool lost = tellsLostDisplay(message) && QCoreApplication::instance();
    if (lost)
        lostDisplay();
    if (messagesPassedOn)
        messagesPassedOn(type, context, message);
    if (lost) {
        // The toolkit ends the process next, with exit() under X11, which destroys its
        // statics under the threads that still read files and leaves what the windows hold
        // to the leak checker. The settings written, the program ends at once instead, with
        // the status the toolkit gives.
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv) {
    connect(this, &QGuiApplication::commitDataRequest, this,
            guardedSlot(this, &TApplication::commitData));
    // Once for the process: an application object made after this one finds both in place.
    static const bool watching = [] {
        messagesPassedOn = qInstallMessageHandler(onMessage);
        return std::atexit(lostDisplay) == 0;
    }();
    (void)watching;
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &e) {
        showException(e.message());
    } catch (const std::exception &e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(unknownError());
    }
    return false;
}

void TApplication::closeOnTerminationSignals() {
    if (!findChild<TerminationSignals *>(QString(), Qt::FindDirectChildrenOnly))
        new TerminationSignals(this);
}

void TApplication::addSettingsWriter(const SettingsWriter *writer) {
    writers.append(writer);
}

void TApplication::removeSettingsWriter(const SettingsWriter *writer) {
    writers.removeAll(writer);
}

void TApplication::writeSettingsNow(const std::function<bool()> &mayShowBoxes) {
    std::optional<bool> boxes;
    // The last made first, as the windows go; one that goes meanwhile (while a box is open)
    // is left out.
    const QList<const SettingsWriter *> now = writers;
    for (auto it = now.crbegin(); it != now.crend(); ++it) {
        if (!writers.contains(*it))
            continue;
        try {
            (**it)();
        } catch (...) {
            const QString message = currentExceptionMessage();
            if (!boxes)
                boxes = mayShowBoxes();
            if (*boxes)
                showException(message);
            else
                std::fputs((applicationName() + QStringLiteral(": ") + reportText(message) + u'\n')
                               .toLocal8Bit()
                               .constData(),
                           stderr);
        }
    }
}

void TApplication::writeSettingsAtLoss() {
    if (!std::exchange(writtenAtLoss, true))
        writeSettingsNow([] { return false; });
}

void TApplication::commitData(QSessionManager &manager) {
    // A box only where the session manager lets the program talk to the user.
    writeSettingsNow([&manager] { return manager.allowsErrorInteraction(); });
    manager.release();
}

QString TApplication::currentExceptionMessage() {
    try {
        throw;
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return unknownError();
    }
}

void TApplication::reportCurrentException() {
    report(currentExceptionMessage());
}

void TApplication::report(const QString &message) {
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        app->showException(message);
    else
        MessageBox(reportText(message), QCoreApplication::applicationName(), MessageKind::Error);
}

void TApplication::showException(const QString &message) {
    {
        const QScopedValueRollback open(reportsOpen, reportsOpen + 1);
        // A box at the program's end (a save that was refused) waits for the user: a signal
        // then ends the program at once.
        const TerminationSignals::EndAtOnce atOnce;
        MessageBox(reportText(message), appTitle, MessageKind::Error);
    }
    Q_EMIT reportClosed();
}
