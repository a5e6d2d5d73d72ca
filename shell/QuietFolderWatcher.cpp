#include "shell/QuietFolderWatcher.h"

#include "shell/FolderWatcher.h"

QuietFolderWatcher::QuietFolderWatcher(std::chrono::milliseconds quiet, QObject *parent)
    : QObject(parent)
    , watcher(new FolderWatcher(this)) {
    quietTimer.setSingleShot(true);
    quietTimer.setInterval(quiet);
    connect(&quietTimer, &QTimer::timeout, this, &QuietFolderWatcher::settled);
    connect(watcher, &FolderWatcher::changed, this, [this](const QString &folder) {
        // Each change starts the quiet while anew.
        if (folder == watched)
            quietTimer.start();
    });
    connect(watcher, &FolderWatcher::watching, this, [this](const QString &folder) {
        if (folder == watched)
            Q_EMIT watching();
    });
}

void QuietFolderWatcher::watch(const QString &folder) {
    if (folder == watched)
        return;
    quietTimer.stop();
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
    return !quietTimer.isActive() && watcher->isIdle();
}
