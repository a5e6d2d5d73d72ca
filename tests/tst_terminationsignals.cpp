// Termination signals raised in the test's own process: one that comes before there is any
// window closes the first one shown, a burst closes the windows once and the program goes
// on, and a close that a window refuses leaves the next signal to ask again.
#include "support/TestMain.h"
#include "widgets/TerminationSignals.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <csignal>

namespace {

// A window that refuses to close while it is told to.
class Stubborn : public QWidget {
public:
    bool refuse = true;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override {
        ++asked;
        event->setAccepted(!refuse);
    }
};

// Lets the event loop take what the signal handler wrote, with no window to close yet.
void takeSignals() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalBeforeAnyWindowClosesTheFirstShown() {
        const TerminationSignals signals_;
        ::raise(SIGTERM);
        takeSignals();
        QWidget window;
        window.show();
        QTRY_VERIFY(!window.isVisible());
    }

    // Each signal of the burst after the first is let go: without that, the second one would
    // end the process as the signal does by default, before anything is written.
    void burstClosesOnceAndTheProgramGoesOn() {
        const TerminationSignals signals_;
        Stubborn window;
        window.refuse = false;
        window.show();
        for (int i = 0; i < 3; ++i)
            for (const int signo : {SIGTERM, SIGHUP, SIGINT})
                ::raise(signo);
        QTRY_VERIFY(!window.isVisible());
        takeSignals();
        QCOMPARE(window.asked, 1);
    }

    void refusedCloseLeavesTheNextSignalToAskAgain() {
        const TerminationSignals signals_;
        Stubborn window;
        window.show();
        ::raise(SIGHUP);
        QTRY_COMPARE(window.asked, 1);
        QVERIFY(window.isVisible());
        window.refuse = false;
        ::raise(SIGTERM);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.asked, 2);
    }
};

MOSAIKON_TEST_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
