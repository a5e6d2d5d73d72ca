#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdio>

// The figures of the benchmark runs. Each run (one platform, or the memory and live-resize
// runs) writes its own under keys such as "offscreen/build/generated/1000"; the report reads
// them all back and prints the one table of `make bench`, with the targets.
namespace BenchReport {

constexpr int Counts[] = {100, 1000, 10000};

void append(const QString &file, const QString &key, double value);
QMap<QString, double> read(const QStringList &files);
// Prints the table and the targets; false when a target is missed or a figure is missing.
bool print(const QMap<QString, double> &results, std::FILE *out);

} // namespace BenchReport
