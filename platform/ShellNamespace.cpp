#include "platform/ShellNamespace.h"

#include "platform/RenameInPlace.h"

#include "platform/SpecialFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

struct ShellNamespace::Node {
    enum class Kind { Desktop, Computer, Network, Folder, File };

    Kind kind = Kind::Folder;
    QString name;
    QString path;       // file-system path of a folder or file
    bool fixed = false; // a volume, a root or a special folder: never renamed
    bool loaded = false;
    bool watched = false;
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    bool isFileSystem() const { return kind == Kind::Folder || kind == Kind::File; }
    // What identifies the node among its siblings when a folder is read again.
    QString key() const { return isFileSystem() ? path : QString::number(int(kind)); }
    int row() const {
        if (!parent)
            return 0;
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this)
                return int(i);
        return -1;
    }
};

namespace {

using NodePtr = std::unique_ptr<ShellNamespace::Node>;

// path is base or lies below it.
bool isUnder(const QString &path, const QString &base) {
    if (path == base)
        return true;
    if (base == QLatin1String("/"))
        return path.startsWith(u'/');
    return path.startsWith(base) && path.size() > base.size() && path.at(base.size()) == u'/';
}

QString unescapeMountField(const QByteArray &field) {
    // The kernel writes space, tab, newline and backslash as three octal digits.
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

} // namespace

// --- the real desktop ---------------------------------------------------------------------

QString SystemShellRoots::documentsFolder() const {
    return ShellSpecialFolder(Csidl::Personal);
}

QString SystemShellRoots::desktopFolder() const {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? QDir::cleanPath(desktop) : QString();
}

QList<SystemShellRoots::Mount> SystemShellRoots::parseMountInfo(const QByteArray &table) {
    QList<Mount> mounts;
    const QList<QByteArray> lines = table.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || dash < 5 || dash + 1 >= fields.size())
            continue;
        mounts.append({unescapeMountField(fields[4]), QString::fromUtf8(fields[dash + 1])});
    }
    return mounts;
}

bool SystemShellRoots::isPseudo(const Mount &m) {
    static const QSet<QString> pseudoTypes = {QStringLiteral("proc"),
                                              QStringLiteral("sysfs"),
                                              QStringLiteral("devtmpfs"),
                                              QStringLiteral("devpts"),
                                              QStringLiteral("tmpfs"),
                                              QStringLiteral("cgroup"),
                                              QStringLiteral("cgroup2"),
                                              QStringLiteral("securityfs"),
                                              QStringLiteral("pstore"),
                                              QStringLiteral("bpf"),
                                              QStringLiteral("debugfs"),
                                              QStringLiteral("tracefs"),
                                              QStringLiteral("mqueue"),
                                              QStringLiteral("hugetlbfs"),
                                              QStringLiteral("configfs"),
                                              QStringLiteral("fusectl"),
                                              QStringLiteral("autofs"),
                                              QStringLiteral("binfmt_misc"),
                                              QStringLiteral("rpc_pipefs"),
                                              QStringLiteral("nsfs"),
                                              QStringLiteral("efivarfs"),
                                              QStringLiteral("selinuxfs"),
                                              QStringLiteral("ramfs"),
                                              QStringLiteral("squashfs"),
                                              QStringLiteral("fuse.gvfsd-fuse"),
                                              QStringLiteral("fuse.portal")};
    if (m.path == QLatin1String("/"))
        return false;
    if (pseudoTypes.contains(m.type))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"})
        if (isUnder(m.path, QLatin1String(system)))
            return !isUnder(m.path, QStringLiteral("/run/media"));
    return false;
}

bool SystemShellRoots::isNetwork(const Mount &m) {
    static const QSet<QString> networkTypes = {
        QStringLiteral("cifs"),  QStringLiteral("smb3"),       QStringLiteral("smbfs"),
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("fuse.sshfs"),
        QStringLiteral("davfs"), QStringLiteral("fuse.davfs"), QStringLiteral("fuse.davfs2")};
    return networkTypes.contains(m.type);
}

namespace {

QList<SystemShellRoots::Mount> mountTable() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SystemShellRoots::parseMountInfo(file.readAll());
}

} // namespace

QStringList SystemShellRoots::volumes() const {
    QStringList paths{QStringLiteral("/")};
    const QList<Mount> mounts = mountTable();
    for (const Mount &m : mounts)
        if (!isPseudo(m) && !paths.contains(m.path))
            paths.append(m.path);
    return paths;
}

namespace {

QStringList networkMountPoints(const QList<SystemShellRoots::Mount> &mounts) {
    QStringList paths;
    for (const SystemShellRoots::Mount &m : mounts)
        if (SystemShellRoots::isNetwork(m) && !paths.contains(m.path))
            paths.append(m.path);
    return paths;
}

// Where the desktop's virtual file system mounts its shares for this session.
QString gvfsFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/gvfs");
}

} // namespace

QStringList SystemShellRoots::networkPlaces() const {
    QStringList paths = networkMountPoints(mountTable());
    if (const QString gvfs = gvfsFolder(); !gvfs.isEmpty())
        paths.append(gvfs);
    return paths;
}

QStringList SystemShellRoots::networkMounts() const {
    QStringList paths = networkMountPoints(mountTable());
    // Listing the shares reads the gvfs folder: only when the network node is opened.
    if (const QString folder = gvfsFolder(); !folder.isEmpty()) {
        const QDir gvfs(folder);
        const QStringList shares = gvfs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &share : shares)
            paths.append(gvfs.filePath(share));
    }
    return paths;
}

// --- the model ------------------------------------------------------------------------------

ShellNamespace::ShellNamespace(QObject *parent)
    : QAbstractItemModel(parent)
    , source(std::make_unique<SystemShellRoots>()) {
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
            &ShellNamespace::onDirectoryChanged);
    reset(Root::Desktop, {}, Folders);
}

ShellNamespace::~ShellNamespace() = default;

QString ShellNamespace::desktopName() {
    return QStringLiteral("Desktop");
}
QString ShellNamespace::computerName() {
    return QStringLiteral("Arbeitsplatz");
}
QString ShellNamespace::networkName() {
    return QStringLiteral("Netzwerk");
}
QString ShellNamespace::documentsName() {
    return QStringLiteral("Eigene Dateien");
}

void ShellNamespace::setRoots(std::unique_ptr<ShellRoots> roots) {
    source = std::move(roots);
}

void ShellNamespace::reset(Root root, const QString &rootPath, ObjectTypes objectTypes) {
    beginResetModel();
    const QStringList watchedPaths = watcher.directories();
    if (!watchedPaths.isEmpty())
        watcher.removePaths(watchedPaths);
    types = objectTypes;
    top = std::make_unique<Node>();
    switch (root) {
    case Root::Desktop:
        top->kind = Node::Kind::Desktop;
        top->name = desktopName();
        break;
    case Root::MyComputer:
        top->kind = Node::Kind::Computer;
        top->name = computerName();
        break;
    case Root::Network:
        top->kind = Node::Kind::Network;
        top->name = networkName();
        break;
    case Root::Personal:
        top->path = QDir::cleanPath(source->documentsFolder());
        top->name = documentsName();
        break;
    case Root::Path:
        top->path = QDir::cleanPath(rootPath);
        top->name = top->path;
        break;
    }
    top->fixed = true;
    endResetModel();
}

ShellNamespace::Node *ShellNamespace::nodeOf(const QModelIndex &index) const {
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex ShellNamespace::indexOf(const Node *node) const {
    if (!node)
        return {};
    return createIndex(node->row(), 0, const_cast<Node *>(node));
}

QModelIndex ShellNamespace::rootIndex() const {
    return indexOf(top.get());
}

QModelIndex ShellNamespace::index(int row, int column, const QModelIndex &parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? createIndex(0, 0, top.get()) : QModelIndex();
    const Node *p = nodeOf(parent);
    if (size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex ShellNamespace::parent(const QModelIndex &child) const {
    const Node *node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int ShellNamespace::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid())
        return 1;
    return int(nodeOf(parent)->children.size());
}

int ShellNamespace::columnCount(const QModelIndex &) const {
    return 1;
}

bool ShellNamespace::hasChildren(const QModelIndex &parent) const {
    const Node *node = nodeOf(parent);
    if (!node)
        return true;
    if (node->kind == Node::Kind::File)
        return false;
    // A folder not read yet may have children; reading it only to know would touch every
    // folder (and mount) in sight.
    return !node->loaded || !node->children.empty();
}

bool ShellNamespace::canFetchMore(const QModelIndex &parent) const {
    const Node *node = nodeOf(parent);
    return node && !node->loaded && node->kind != Node::Kind::File;
}

void ShellNamespace::fetchMore(const QModelIndex &parent) {
    if (Node *node = nodeOf(parent))
        load(node);
}

QVariant ShellNamespace::data(const QModelIndex &index, int role) const {
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case Qt::ToolTipRole:
        return node->isFileSystem() ? node->path : QVariant();
    case Qt::DecorationRole:
        switch (node->kind) {
        case Node::Kind::Desktop:
            return icons.icon(QFileIconProvider::Desktop);
        case Node::Kind::Computer:
            return icons.icon(QFileIconProvider::Computer);
        case Node::Kind::Network:
            return icons.icon(QFileIconProvider::Network);
        case Node::Kind::File:
            return icons.icon(QFileIconProvider::File);
        case Node::Kind::Folder:
            break;
        }
        return icons.icon(node->fixed && node->parent ? QFileIconProvider::Drive
                                                      : QFileIconProvider::Folder);
    case PathRole:
        return path(index);
    case FileSystemRole:
        return node->isFileSystem();
    default:
        return {};
    }
}

Qt::ItemFlags ShellNamespace::flags(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node->isFileSystem() && !node->fixed)
        f |= Qt::ItemIsEditable;
    return f;
}

QString ShellNamespace::path(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    return node->isFileSystem() ? node->path : node->name;
}

bool ShellNamespace::isFileSystem(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    return node && node->isFileSystem();
}

bool ShellNamespace::onNetworkMount(const QString &path) const {
    const QString p = QDir::cleanPath(path);
    const QStringList shares = source->networkPlaces();
    return std::any_of(shares.begin(), shares.end(),
                       [&](const QString &share) { return isUnder(p, QDir::cleanPath(share)); });
}

std::vector<NodePtr> ShellNamespace::readChildren(const Node *node) const {
    std::vector<NodePtr> out;
    auto add = [&](Node::Kind kind, const QString &name, const QString &path, bool fixed) {
        auto child = std::make_unique<ShellNamespace::Node>();
        child->kind = kind;
        child->name = name;
        child->path = path;
        child->fixed = fixed;
        out.push_back(std::move(child));
    };
    auto addVolumes = [&](const QStringList &paths) {
        for (const QString &p : paths)
            add(Node::Kind::Folder, QDir::cleanPath(p), QDir::cleanPath(p), true);
    };

    QString folder;
    switch (node->kind) {
    case Node::Kind::File:
        return out;
    case Node::Kind::Computer:
        addVolumes(source->volumes());
        return out;
    case Node::Kind::Network:
        addVolumes(source->networkMounts());
        return out;
    case Node::Kind::Desktop: {
        const QString docs = source->documentsFolder();
        if (!docs.isEmpty())
            add(Node::Kind::Folder, documentsName(), QDir::cleanPath(docs), true);
        add(Node::Kind::Computer, computerName(), {}, true);
        add(Node::Kind::Network, networkName(), {}, true);
        folder = source->desktopFolder();
        if (folder.isEmpty())
            return out;
        break;
    }
    case Node::Kind::Folder:
        folder = node->path;
        break;
    }

    const size_t firstEntry = out.size();
    QDir::Filters filters = QDir::NoDotAndDotDot;
    if (types & Folders)
        filters |= QDir::Dirs;
    if (types & NonFolders)
        filters |= QDir::Files;
    if (types & Hidden)
        filters |= QDir::Hidden | QDir::System;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString path =
            folder == QLatin1String("/") ? u'/' + info.fileName() : folder + u'/' + info.fileName();
        add(info.isDir() ? Node::Kind::Folder : Node::Kind::File, info.fileName(), path, false);
    }
    // Folders before other objects, each in name order without regard to letter case.
    std::sort(out.begin() + qsizetype(firstEntry), out.end(),
              [](const NodePtr &a, const NodePtr &b) {
                  if ((a->kind == Node::Kind::Folder) != (b->kind == Node::Kind::Folder))
                      return a->kind == Node::Kind::Folder;
                  const int c = QString::compare(a->name, b->name, Qt::CaseInsensitive);
                  return c != 0 ? c < 0 : a->name < b->name;
              });
    return out;
}

void ShellNamespace::load(Node *node) {
    if (node->loaded)
        return;
    std::vector<NodePtr> fresh = readChildren(node);
    node->loaded = true;
    if (fresh.empty())
        return;
    beginInsertRows(indexOf(node), 0, int(fresh.size()) - 1);
    for (NodePtr &child : fresh) {
        child->parent = node;
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

namespace {

void collectWatched(const ShellNamespace::Node *node, QStringList &paths);

} // namespace

void ShellNamespace::merge(Node *node, std::vector<NodePtr> fresh) {
    const QModelIndex parentIndex = indexOf(node);
    QSet<QString> freshKeys;
    for (const NodePtr &child : fresh)
        freshKeys.insert(child->key());

    auto removeAt = [&](int row) {
        QStringList gone;
        collectWatched(node->children[size_t(row)].get(), gone);
        for (const QString &p : std::as_const(gone))
            watcher.removePath(p);
        beginRemoveRows(parentIndex, row, row);
        node->children.erase(node->children.begin() + row);
        endRemoveRows();
    };
    for (int row = int(node->children.size()) - 1; row >= 0; --row)
        if (!freshKeys.contains(node->children[size_t(row)]->key()))
            removeAt(row);

    // What is left keeps its place when it is in the order of the fresh list; otherwise the
    // node's contents are replaced as a whole.
    size_t kept = 0;
    for (const NodePtr &child : fresh)
        if (kept < node->children.size() && node->children[kept]->key() == child->key())
            ++kept;
    if (kept != node->children.size())
        while (!node->children.empty())
            removeAt(int(node->children.size()) - 1);

    size_t at = 0;
    for (NodePtr &child : fresh) {
        if (at < node->children.size() && node->children[at]->key() == child->key()) {
            ++at;
            continue;
        }
        beginInsertRows(parentIndex, int(at), int(at));
        child->parent = node;
        node->children.insert(node->children.begin() + qsizetype(at), std::move(child));
        endInsertRows();
        ++at;
    }
    node->loaded = true;
    // A folder that became empty, or stopped being so, changes its expander.
    Q_EMIT dataChanged(parentIndex, parentIndex);
}

void ShellNamespace::refresh(const QModelIndex &index) {
    Node *node = nodeOf(index);
    if (!node)
        return;
    if (!node->loaded) {
        load(node);
        return;
    }
    merge(node, readChildren(node));
}

namespace {

void collectWatched(const ShellNamespace::Node *node, QStringList &paths) {
    if (node->watched)
        paths.append(node->path);
    for (const auto &child : node->children)
        collectWatched(child.get(), paths);
}

void collectByPath(ShellNamespace::Node *node, const QString &path,
                   QList<ShellNamespace::Node *> &found) {
    if (node->loaded && node->path == path)
        found.append(node);
    for (const auto &child : node->children)
        collectByPath(child.get(), path, found);
}

} // namespace

void ShellNamespace::setWatched(const QModelIndex &index, bool watched) {
    Node *node = nodeOf(index);
    if (!node || node->watched == watched)
        return;
    if (node->kind != Node::Kind::Folder)
        return;
    const QString folder = node->path;
    node->watched = watched;
    if (watched)
        watcher.addPath(folder);
    else {
        QList<Node *> same;
        collectByPath(top.get(), folder, same);
        const bool stillWatched =
            std::any_of(same.begin(), same.end(), [](const Node *n) { return n->watched; });
        if (!stillWatched)
            watcher.removePath(folder);
    }
}

void ShellNamespace::onDirectoryChanged(const QString &path) {
    QList<Node *> nodes;
    collectByPath(top.get(), path, nodes);
    for (Node *node : std::as_const(nodes))
        merge(node, readChildren(node));
}

QModelIndex ShellNamespace::find(const QString &path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    return findBelow(top.get(), QDir::cleanPath(path));
}

QModelIndex ShellNamespace::findBelow(Node *node, const QString &path) {
    for (;;) {
        if (node->isFileSystem() && node->path == path)
            return indexOf(node);
        if (node->isFileSystem() && !isUnder(path, node->path))
            return {};
        load(node);
        // The child that holds the path; of nested volumes the innermost.
        Node *next = nullptr;
        for (const auto &child : node->children)
            if (child->isFileSystem() && isUnder(path, child->path) &&
                (!next || child->path.size() > next->path.size()))
                next = child.get();
        if (!next && node->kind == Node::Kind::Desktop) {
            const Node::Kind via =
                onNetworkMount(path) ? Node::Kind::Network : Node::Kind::Computer;
            for (const auto &child : node->children)
                if (child->kind == via)
                    next = child.get();
        }
        if (!next)
            return {};
        node = next;
    }
}

void ShellNamespace::renamePaths(Node *node, const QString &from, const QString &to) {
    const QString old = node->path;
    node->path = to + old.mid(from.size());
    if (node->watched) {
        watcher.removePath(old);
        watcher.addPath(node->path);
    }
    for (const auto &child : node->children)
        renamePaths(child.get(), from, to);
}

bool ShellNamespace::setData(const QModelIndex &index, const QVariant &value, int role) {
    Node *node = nodeOf(index);
    if (!node || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString name = value.toString();
    if (name == node->name)
        return true;
    const QString target = RenameInPlace(node->path, name);

    node->name = name;
    const QString old = node->path;
    renamePaths(node, old, target);
    Q_EMIT dataChanged(index, index);

    // Keep the parent's order: volumes and special folders first, then folders before other
    // objects, each by name.
    Node *parentNode = node->parent;
    const int from = node->row();
    auto &siblings = parentNode->children;
    int to = 0;
    for (const auto &sibling : siblings) {
        if (sibling.get() == node)
            continue;
        if (sibling->fixed || !sibling->isFileSystem())
            ++to;
        else if ((sibling->kind == Node::Kind::Folder) != (node->kind == Node::Kind::Folder))
            to += sibling->kind == Node::Kind::Folder ? 1 : 0;
        else if (QString::compare(sibling->name, name, Qt::CaseInsensitive) < 0)
            ++to;
    }
    if (to != from) {
        const QModelIndex parentIndex = indexOf(parentNode);
        if (beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to)) {
            auto moved = std::move(siblings[size_t(from)]);
            siblings.erase(siblings.begin() + from);
            siblings.insert(siblings.begin() + to, std::move(moved));
            endMoveRows();
        }
    }
    return true;
}
