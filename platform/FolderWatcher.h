#pragma once

#include "platform/BackgroundJobs.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

// Tells when the contents of watched folders change, through the kernel's inotify. Adding a
// watch looks the folder up, which waits for a file system that does not answer, so that is
// done off the user-interface thread; all else runs on the thread that owns the watcher.
class FolderWatcher : public QObject {
    Q_OBJECT

public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // Watches are counted: a folder watched twice is watched until it is unwatched twice.
    void watch(const QString &folder);
    void unwatch(const QString &folder);
    void unwatchAll();

Q_SIGNALS:
    // The watch of folder is in place: changes from now on are told.
    void watching(const QString &folder);
    // Something in folder, or the folder itself, changed.
    void changed(const QString &folder);

private:
    // The inotify descriptor, shared with the threads that add watches to it.
    struct Inotify;

    void added(const QString &folder, int wd);
    void release(int wd);
    void readEvents();

    std::shared_ptr<Inotify> inotify;
    QSocketNotifier *notifier = nullptr;
    QHash<QString, int> counts;     // how often each watched folder is asked for
    QHash<QString, int> wds;        // the watch descriptor of each folder whose watch is in place
    QMultiHash<int, QString> named; // the folders that each watch descriptor stands for
    BackgroundJobs jobs{this};
};
