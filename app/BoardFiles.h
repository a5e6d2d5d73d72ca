#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files a board was built from: the folder text and the names (with, beside each, its
// name as the file system holds it where the two differ, GlyphFiles::rawNames) as the scan
// gave them when the build began. Button n of the board shows file n. The lists are those
// of the window's FileList, shared rather than copied while they stay as they are.
struct BoardFiles {
    QString folder;
    QStringList names;
    QList<QByteArray> rawNames;
};
