#include "support/BoardWait.h"

#include "support/MainWindowProbe.h"

#include <QTest>

bool waitForBoard(TfmMain &fm, int timeoutMs) {
    const MainWindowProbe p(fm);
    if (!QTest::qWaitFor([&p] { return !p.isScanning() && !p.isBuilding(); }, timeoutMs))
        return false;
    // What the last placing posted (the scroll bars' layout, for one) is delivered too.
    QCoreApplication::sendPostedEvents();
    return true;
}
