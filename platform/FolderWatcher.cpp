#include "platform/FolderWatcher.h"

#include <QFile>
#include <QSet>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

struct FolderWatcher::Inotify {
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ~Inotify() {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;

} // namespace

FolderWatcher::FolderWatcher(QObject *parent)
    : QObject(parent)
    , inotify(std::make_shared<Inotify>()) {
    if (inotify->fd < 0)
        return; // no watching to be had: folders are read again on F5 only
    notifier = new QSocketNotifier(inotify->fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher() = default;

void FolderWatcher::watch(const QString &folder) {
    if (inotify->fd < 0 || counts[folder]++ > 0)
        return;
    const std::shared_ptr<Inotify> shared = inotify;
    const QByteArray name = QFile::encodeName(folder);
    jobs.run(
        [shared, name] { return inotify_add_watch(shared->fd, name.constData(), WatchedEvents); },
        [this, folder](int wd) { added(folder, wd); });
}

void FolderWatcher::added(const QString &folder, int wd) {
    if (wd < 0)
        return; // gone, or not a folder: nothing to watch
    if (wds.contains(folder))
        return; // watched, unwatched and watched again: the first watch serves
    if (!counts.contains(folder)) {
        release(wd); // unwatched while its watch was being added
        return;
    }
    wds.insert(folder, wd);
    named.insert(wd, folder);
    Q_EMIT watching(folder);
}

void FolderWatcher::unwatch(const QString &folder) {
    const auto count = counts.find(folder);
    if (count == counts.end() || --*count > 0)
        return;
    counts.erase(count);
    const auto found = wds.find(folder);
    if (found == wds.end())
        return; // its watch is still being added, and is let go when it arrives
    const int wd = *found;
    wds.erase(found);
    named.remove(wd, folder);
    release(wd);
}

void FolderWatcher::release(int wd) {
    // One descriptor stands for a folder reached by several paths: it goes with the last.
    if (!named.contains(wd))
        inotify_rm_watch(inotify->fd, wd);
}

void FolderWatcher::unwatchAll() {
    const QList<int> all = wds.values();
    counts.clear();
    wds.clear();
    named.clear();
    for (const int wd : all)
        release(wd);
}

void FolderWatcher::readEvents() {
    QSet<QString> touched;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(inotify->fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every folder may have changed.
                for (auto it = wds.cbegin(); it != wds.cend(); ++it)
                    touched.insert(it.key());
                continue;
            }
            const QList<QString> folders = named.values(event->wd);
            for (const QString &folder : folders)
                touched.insert(folder);
            if (event->mask & IN_IGNORED) {
                // The kernel dropped the watch: the folder is gone or its file system went.
                for (const QString &folder : folders)
                    wds.remove(folder);
                named.remove(event->wd);
            }
        }
    }
    for (const QString &folder : std::as_const(touched))
        Q_EMIT changed(folder);
}
