#pragma once

#include "shell/BackgroundJobs.h"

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
    // A folder that is removed (or renamed away) and made again is watched again once it is
    // back, and so is one that is missing when it is first asked for.
    void watch(const QString &folder);
    void unwatch(const QString &folder);
    void unwatchAll();
    // Nothing is on its way to be told: no change left unread, no watch being put in place.
    bool isIdle() const;

Q_SIGNALS:
    // The watch of folder is in place: changes from now on are told.
    void watching(const QString &folder);
    // Something in folder, or the folder itself, changed.
    void changed(const QString &folder);

private:
    // The inotify descriptor, shared with the threads that add watches to it.
    struct Inotify;
    // What a thread putting a folder's watch in place found: the folder's watch, or while it
    // is missing, the watch of the nearest folder above it that exists; -1 for none.
    struct Placed {
        int wd = -1;
        int guard = -1;
    };
    struct Watched {
        int count = 0;          // how often it is asked for
        int wd = -1;            // its watch, while in place
        int guard = -1;         // while it is missing: the watch that tells when it may be back
        bool placing = false;   // a thread is putting its watch in place
        bool again = false;     // and something changed above it meanwhile
        bool announced = false; // watching() has been told
        bool missed = false;    // it was missing for a while: changed() is due once it is back
    };

    static Placed placeWatch(int fd, const QByteArray &folder);
    void place(const QString &folder);
    void placed(const QString &folder, Placed result);
    void setGuard(const QString &folder, Watched &watched, int guard);
    // The folder's watch is gone: it is looked for again, and watched once it is back.
    void lose(const QString &folder);
    void release(int wd);
    void readEvents();

    std::shared_ptr<Inotify> inotify;
    QSocketNotifier *notifier = nullptr;
    QHash<QString, Watched> folders;   // every folder asked for
    QMultiHash<int, QString> named;    // the folders that each watch descriptor stands for
    QMultiHash<int, QString> guarding; // the missing folders that each guard watch is for
    BackgroundJobs jobs{this};
};
