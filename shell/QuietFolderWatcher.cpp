#include "shell/QuietFolderWatcher.h"

#include "shell/FolderWatcher.h"
#include "widgets/Guarded.h"

QuietFolderWatcher::QuietFolderWatcher(std::chrono::milliseconds quiet,
                                       std::chrono::milliseconds longest, QObject *parent)
    : QObject(parent)
    , watcher(new FolderWatcher(this)) {
    quietTimer.setSingleShot(true);
    quietTimer.setInterval(quiet);
    longestTimer.setSingleShot(true);
    longestTimer.setInterval(longest);
    connect(&quietTimer, &QTimer::timeout, this, guardedSlot(this, &QuietFolderWatcher::tell));
    connect(&longestTimer, &QTimer::timeout, this, guardedSlot(this, &QuietFolderWatcher::tell));
    connect(watcher, &FolderWatcher::changed, this, [this](const QString &folder) {
        guarded([&] {
            if (folder != watched)
                return;
            // Each change starts the quiet while anew; the first one not yet told starts the
            // longest while, which the changes after it do not put off.
            quietTimer.start();
            if (!longestTimer.isActive())
                longestTimer.start();
        });
    });
    connect(watcher, &FolderWatcher::watching, this, [this](const QString &folder) {
        guarded([&] {
            if (folder == watched)
                Q_EMIT watching();
        });
    });
}

void QuietFolderWatcher::watch(const QString &folder) {
    if (folder == watched)
        return;
    quietTimer.stop();
    longestTimer.stop();
    if (!watched.isEmpty())
        watcher->unwatch(watched);
    watched = folder;
    if (!watched.isEmpty())
        watcher->watch(watched);
}

void QuietFolderWatcher::postpone() {
    if (!watched.isEmpty())
        quietTimer.start();
}

bool QuietFolderWatcher::isQuiet() const {
    return !quietTimer.isActive() && !longestTimer.isActive() && watcher->isIdle();
}

void QuietFolderWatcher::tell() {
    quietTimer.stop();
    longestTimer.stop();
    Q_EMIT due();
}
