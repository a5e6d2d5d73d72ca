#pragma once

#include <QString>

// The key of a remembered list's entry in its settings section: "History" followed by the
// entry's index, counted from 0.
inline QString historyKey(qsizetype index) {
    return QStringLiteral("History") + QString::number(index);
}
