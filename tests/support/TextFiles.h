#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes lines (each followed by LF) to path; returns false when that fails.
bool writeLines(const QString &path, const QStringList &lines);
// Writes bytes as they are.
bool writeBytes(const QString &path, const QByteArray &bytes);
// The file's lines without their line ends; empty when it cannot be read.
QStringList readLines(const QString &path);
