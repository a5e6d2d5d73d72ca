#include "shell/ShellListing.h"

#include "shell/ShellNamespace.h"
#include "shell/ShellRoots.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

using Kind = ShellItem::Kind;

ShellItem fixedFolder(const QString &name, const QString &path) {
    return {Kind::Folder, name, path, true};
}

ShellItem virtualFolder(Kind kind, const QString &name) {
    return {kind, name, {}, true};
}

// A volume or share is named by where it is mounted.
ShellItem mountPoint(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    return fixedFolder(clean, clean);
}

QString childPath(const QString &folder, const QString &name) {
    return folder == QLatin1String("/") ? u'/' + name : folder + u'/' + name;
}

// The first step below folder on the way to path, which lies below it.
QString nextStep(const QString &folder, const QString &path) {
    const qsizetype from = folder == QLatin1String("/") ? 1 : folder.size() + 1;
    return path.mid(from).section(u'/', 0, 0);
}

// A folder entry the listing would show: folders are listed, hidden ones only when asked.
std::optional<ShellItem> listedFolder(const QString &folder, const QString &name,
                                      QDir::Filters filters) {
    if (!(filters & QDir::Dirs) || (!(filters & QDir::Hidden) && name.startsWith(u'.')))
        return std::nullopt;
    return ShellItem{Kind::Folder, name, childPath(folder, name), false};
}

void appendEntries(QList<ShellItem> &out, const QString &folder, QDir::Filters filters) {
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        out.append({info.isDir() ? Kind::Folder : Kind::File, info.fileName(),
                    childPath(folder, info.fileName()), false});
    }
}

// The innermost of the mount points that hold path.
std::optional<ShellItem> innermostMount(const QStringList &mounts, const QString &path) {
    std::optional<ShellItem> best;
    for (const QString &mount : mounts) {
        const ShellItem item = mountPoint(mount);
        if (isSameOrBelow(path, item.path) && (!best || item.path.size() > best->path.size()))
            best = item;
    }
    return best;
}

int rank(const ShellItem &item) {
    if (item.kind == Kind::Reading)
        return 3;
    if (item.fixed || !item.isFileSystem())
        return 0;
    return item.kind == Kind::Folder ? 1 : 2;
}

} // namespace

QString ShellItem::key() const {
    const QString k = QString::number(int(kind));
    return isFileSystem() ? k + u':' + path : k;
}

bool nameBefore(const QString &a, const QString &b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool siblingBefore(const ShellItem &a, const ShellItem &b) {
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb || ra == 0 || ra == 3)
        return ra < rb;
    return nameBefore(a.name, b.name);
}

QList<ShellItem> readListing(const ShellRoots &roots, const ShellItem &node,
                             QDir::Filters filters) {
    QList<ShellItem> out;
    switch (node.kind) {
    case Kind::File:
    case Kind::Reading:
        break;
    case Kind::Computer: {
        const QStringList volumes = roots.volumes();
        for (const QString &volume : volumes)
            out.append(mountPoint(volume));
        break;
    }
    case Kind::Network: {
        const QStringList mounts = roots.networkMounts();
        for (const QString &mount : mounts)
            out.append(mountPoint(mount));
        const QStringList shareFolders = roots.networkShareFolders();
        for (const QString &folder : shareFolders) {
            const QDir shares(folder);
            const QStringList names =
                shares.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &name : names)
                out.append(mountPoint(shares.filePath(name)));
        }
        break;
    }
    case Kind::Desktop: {
        const QString docs = roots.documentsFolder();
        if (!docs.isEmpty())
            out.append(fixedFolder(ShellNamespace::documentsName(), QDir::cleanPath(docs)));
        out.append(virtualFolder(Kind::Computer, ShellNamespace::computerName()));
        out.append(virtualFolder(Kind::Network, ShellNamespace::networkName()));
        if (const QString desktop = roots.desktopFolder(); !desktop.isEmpty())
            appendEntries(out, desktop, filters);
        break;
    }
    case Kind::Folder:
        appendEntries(out, node.path, filters);
        break;
    }
    std::stable_sort(out.begin(), out.end(), siblingBefore);
    return out;
}

std::optional<ShellItem> childTowards(const ShellRoots &roots, const ShellItem &node,
                                      const QString &path, QDir::Filters filters) {
    switch (node.kind) {
    case Kind::File:
    case Kind::Reading:
        return std::nullopt;
    case Kind::Folder:
        if (path == node.path || !isSameOrBelow(path, node.path))
            return std::nullopt;
        return listedFolder(node.path, nextStep(node.path, path), filters);
    case Kind::Computer:
        return innermostMount(roots.volumes(), path);
    case Kind::Network: {
        if (std::optional<ShellItem> mount = innermostMount(roots.networkMounts(), path))
            return mount;
        const QStringList shareFolders = roots.networkShareFolders();
        for (const QString &folder : shareFolders) {
            const QString clean = QDir::cleanPath(folder);
            if (path != clean && isSameOrBelow(path, clean))
                return mountPoint(childPath(clean, nextStep(clean, path)));
        }
        return std::nullopt;
    }
    case Kind::Desktop: {
        // Of the children that hold the path, the innermost: the documents folder, or a
        // folder of the desktop; else the computer or the network, whichever has it.
        std::optional<ShellItem> best;
        if (const QString docs = QDir::cleanPath(roots.documentsFolder());
            !docs.isEmpty() && isSameOrBelow(path, docs))
            best = fixedFolder(ShellNamespace::documentsName(), docs);
        if (const QString desktop = roots.desktopFolder();
            !desktop.isEmpty() && path != desktop && isSameOrBelow(path, desktop)) {
            std::optional<ShellItem> entry =
                listedFolder(desktop, nextStep(desktop, path), filters);
            if (entry && (!best || entry->path.size() > best->path.size()))
                best = entry;
        }
        if (best)
            return best;
        return onNetwork(roots, path)
                   ? virtualFolder(Kind::Network, ShellNamespace::networkName())
                   : virtualFolder(Kind::Computer, ShellNamespace::computerName());
    }
    }
    return std::nullopt;
}

bool onNetwork(const ShellRoots &roots, const QString &path) {
    const QString p = QDir::cleanPath(path);
    QStringList places = roots.networkMounts();
    places += roots.networkShareFolders();
    return std::any_of(places.begin(), places.end(), [&](const QString &place) {
        return isSameOrBelow(p, QDir::cleanPath(place));
    });
}
