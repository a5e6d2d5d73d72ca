#include "support/BoardWait.h"

#include "app/MosaikonMain.h"

#include <QTest>

bool waitForBoard(const TfmMain &fm, int timeoutMs) {
    if (!QTest::qWaitFor([&fm] { return !fm.isScanning() && !fm.isBuilding(); }, timeoutMs))
        return false;
    // What the last placing posted (the scroll bars' layout, for one) is delivered too.
    QCoreApplication::sendPostedEvents();
    return true;
}
