#include "shell/FolderWatcher.h"

#include "widgets/Guarded.h"

#include <QFile>
#include <QSet>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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
    connect(notifier, &QSocketNotifier::activated, this,
            guardedSlot(this, &FolderWatcher::readEvents));
}

FolderWatcher::~FolderWatcher() = default;

FolderWatcher::Placed FolderWatcher::placeWatch(int fd, const QByteArray &folder) {
    const int wd = inotify_add_watch(fd, folder.constData(), WatchedEvents);
    if (wd >= 0)
        return {wd, -1};
    if (errno != ENOENT && errno != ENOTDIR)
        return {}; // not to be watched (no access, no watches left)
    // Missing: the nearest folder above that exists tells when it may be made again.
    QByteArray above = folder;
    for (;;) {
        while (above.size() > 1 && above.endsWith('/'))
            above.chop(1);
        const qsizetype cut = above.lastIndexOf('/');
        if (cut < 0 || above == "/")
            return {};
        above.truncate(cut > 0 ? cut : 1);
        const int guard = inotify_add_watch(fd, above.constData(), WatchedEvents);
        if (guard >= 0)
            // Made again before the guard was in place: it is watched after all.
            return {inotify_add_watch(fd, folder.constData(), WatchedEvents), guard};
        if (errno != ENOENT && errno != ENOTDIR)
            return {};
    }
}

void FolderWatcher::watch(const QString &folder) {
    if (inotify->fd < 0 || folders[folder].count++ > 0)
        return;
    place(folder);
}

bool FolderWatcher::isIdle() const {
    int unread = 0;
    if (inotify->fd >= 0 && ::ioctl(inotify->fd, FIONREAD, &unread) == 0 && unread > 0)
        return false;
    for (const Watched &watched : folders)
        if (watched.placing)
            return false;
    return true;
}

void FolderWatcher::place(const QString &folder) {
    Watched &watched = folders[folder];
    if (std::exchange(watched.placing, true)) {
        watched.again = true;
        return;
    }
    watched.again = false;
    const std::shared_ptr<Inotify> shared = inotify;
    const QByteArray name = QFile::encodeName(folder);
    jobs.run([shared, name] { return placeWatch(shared->fd, name); },
             [this, folder](Placed result) { placed(folder, result); });
}

void FolderWatcher::placed(const QString &folder, Placed result) {
    const auto found = folders.find(folder);
    if (found == folders.end()) {
        // Unwatched while its watch was being put in place.
        release(result.wd);
        release(result.guard);
        return;
    }
    Watched &watched = *found;
    watched.placing = false;
    if (result.wd >= 0) {
        setGuard(folder, watched, -1);
        // Watched, unwatched and watched again: the first watch serves.
        if (watched.wd < 0) {
            watched.wd = result.wd;
            named.insert(result.wd, folder);
        } else if (watched.wd != result.wd) {
            release(result.wd);
        }
        release(result.guard);
        // Taken before telling: a receiver may unwatch the folder.
        const bool announce = !std::exchange(watched.announced, true);
        const bool back = std::exchange(watched.missed, false);
        if (announce)
            Q_EMIT watching(folder);
        if (back)
            Q_EMIT changed(folder);
        return;
    }
    if (watched.wd >= 0) {
        release(result.guard); // in place through another placing
        return;
    }
    watched.missed = true;
    const int before = watched.guard;
    setGuard(folder, watched, result.guard);
    // Once more with the new guard in place: the folder may have been made before it was.
    if (watched.again || (result.guard >= 0 && result.guard != before))
        place(folder);
}

void FolderWatcher::setGuard(const QString &folder, Watched &watched, int guard) {
    if (watched.guard == guard)
        return;
    const int before = std::exchange(watched.guard, guard);
    if (guard >= 0)
        guarding.insert(guard, folder);
    if (before >= 0) {
        guarding.remove(before, folder);
        release(before);
    }
}

void FolderWatcher::lose(const QString &folder) {
    const auto found = folders.find(folder);
    if (found == folders.end())
        return;
    found->wd = -1;
    found->missed = true;
    place(folder);
}

void FolderWatcher::unwatch(const QString &folder) {
    const auto found = folders.find(folder);
    if (found == folders.end() || --found->count > 0)
        return;
    const Watched watched = *found;
    folders.erase(found);
    // A watch still being put in place is let go when it arrives.
    if (watched.wd >= 0) {
        named.remove(watched.wd, folder);
        release(watched.wd);
    }
    if (watched.guard >= 0) {
        guarding.remove(watched.guard, folder);
        release(watched.guard);
    }
}

void FolderWatcher::release(int wd) {
    // One descriptor stands for a folder reached by several paths, and for the folders above
    // which missing ones are awaited: it goes with the last of them.
    if (wd >= 0 && !named.contains(wd) && !guarding.contains(wd))
        inotify_rm_watch(inotify->fd, wd);
}

void FolderWatcher::unwatchAll() {
    QSet<int> all;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        all.insert(it.key());
    for (auto it = guarding.cbegin(); it != guarding.cend(); ++it)
        all.insert(it.key());
    folders.clear();
    named.clear();
    guarding.clear();
    for (const int wd : std::as_const(all))
        release(wd);
}

void FolderWatcher::readEvents() {
    QSet<QString> touched;
    QSet<QString> lost;
    QSet<QString> awaited; // missing folders that may be back
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(inotify->fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every folder may have changed, or be back.
                for (auto it = folders.cbegin(); it != folders.cend(); ++it)
                    (it->wd >= 0 ? touched : awaited).insert(it.key());
                continue;
            }
            const QList<QString> here = named.values(event->wd);
            for (const QString &folder : here)
                touched.insert(folder);
            const QList<QString> missing = guarding.values(event->wd);
            for (const QString &folder : missing)
                awaited.insert(folder);
            if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) {
                // The folder is gone (removed, or its file system went), or renamed away so
                // that its path names another folder, if any.
                for (const QString &folder : here)
                    lost.insert(folder);
                named.remove(event->wd);
                if (event->mask & IN_IGNORED) {
                    for (const QString &folder : missing)
                        if (const auto it = folders.find(folder); it != folders.end())
                            it->guard = -1;
                    guarding.remove(event->wd);
                } else {
                    release(event->wd);
                }
            }
        }
    }
    for (const QString &folder : std::as_const(touched))
        Q_EMIT changed(folder);
    for (const QString &folder : std::as_const(lost))
        lose(folder);
    for (const QString &folder : std::as_const(awaited))
        if (const auto it = folders.find(folder); it != folders.end() && it->wd < 0)
            place(folder);
}
