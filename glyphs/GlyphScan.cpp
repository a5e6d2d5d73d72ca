#include "glyphs/GlyphScan.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The names of a folder's entries as the file system holds them. Qt's own listing leaves
// out every name that is not valid UTF-8, so the folder is read here. error: the system's
// error number when the folder could not be listed (none, and 0, when it was).
QList<QByteArray> rawEntries(const QString &folder, int &error) {
    QList<QByteArray> names;
    error = 0;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        error = errno;
        return names;
    }
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    if (error)
        names.clear();
    return names;
}

using Order = std::vector<qsizetype>::iterator;

// A list shorter than this is sorted on one thread: starting another costs more.
constexpr std::ptrdiff_t SortAlone = 4096;
// Threads a long list is sorted on, at most; a power of two.
constexpr int SortThreads = 8;

// Sorts the indices [from, to) into names by the user's locale without regard to letter
// case, on up to threads threads. Names the locale sorts alike keep the order they came
// in, so that the result is the same however the work was split.
void sortByLocale(const QStringList &names, Order from, Order to, int threads) {
    // A collator of each thread's own: collators are not shared between threads.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto before = [&](qsizetype a, qsizetype b) {
        const int c = collator.compare(names[a], names[b]);
        return c != 0 ? c < 0 : a < b;
    };
    if (threads < 2 || to - from < SortAlone) {
        std::sort(from, to, before);
        return;
    }
    const Order middle = from + (to - from) / 2;
    std::thread other;
    try {
        other = std::thread(sortByLocale, std::cref(names), from, middle, threads / 2);
    } catch (const std::system_error &) {
        std::sort(from, to, before);
        return;
    }
    sortByLocale(names, middle, to, threads / 2);
    other.join();
    std::inplace_merge(from, middle, to, before);
}

} // namespace

GlyphScan scanGlyphFiles(const QString &glyphDir) {
    const QString start = glyphDir.mid(glyphDir.lastIndexOf(u'/') + 1);
    const QLatin1StringView end(".bmp");

    QStringList names;
    QList<QByteArray> rawNames;
    int error = 0;
    const QList<QByteArray> entries = rawEntries(scannedFolderOf(glyphDir), error);
    for (const QByteArray &raw : entries) {
        const QString name = QFile::decodeName(raw);
        // The start, then anything, then the end, each without regard to case (as Unicode
        // folds it); the two do not overlap.
        if (name.size() >= start.size() + end.size() &&
            name.startsWith(start, Qt::CaseInsensitive) &&
            name.endsWith(end, Qt::CaseInsensitive)) {
            names << name;
            rawNames << (QFile::encodeName(name) == raw ? QByteArray() : raw);
        }
    }

    std::vector<qsizetype> order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    sortByLocale(names, order.begin(), order.end(), SortThreads);
    QStringList sortedNames;
    QList<QByteArray> sortedRaw;
    sortedNames.reserve(names.size());
    sortedRaw.reserve(names.size());
    for (const qsizetype n : order) {
        sortedNames << names[n];
        sortedRaw << rawNames[n];
    }
    return {GlyphFiles(glyphDir, sortedNames, sortedRaw), error};
}

QString scannedFolderOf(const QString &glyphDir) {
    const qsizetype cut = glyphDir.lastIndexOf(u'/') + 1;
    return cut > 0 ? glyphDir.left(cut) : QDir::currentPath();
}
