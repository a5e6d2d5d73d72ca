#pragma once

#include "shell/ShellNamespace.h"

#include <QTest>

// The namespace reads folders off the user-interface thread: asks for the node's contents
// when nobody has yet, and waits until they have arrived. False when they did not in time.
inline bool waitForChildren(ShellNamespace &model, const QModelIndex &index, int timeout = 10000) {
    if (model.canFetchMore(index))
        model.fetchMore(index);
    return QTest::qWaitFor([&] { return !model.isReading(index); }, timeout);
}
