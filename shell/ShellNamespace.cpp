#include "shell/ShellNamespace.h"

#include "shell/FolderWatcher.h"
#include "shell/RenameInPlace.h"
#include "shell/ShellListing.h"
#include "shell/SystemShellRoots.h"
#include "widgets/Guarded.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

struct ShellNamespace::Node : ShellItem {
    bool loaded = false;
    bool watched = false;
    bool stale = false;  // changed while being read: read once more when the listing arrives
    quint64 request = 0; // the listing on its way; 0 when none is
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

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

using Kind = ShellItem::Kind;
using NodePtr = std::unique_ptr<ShellNamespace::Node>;

// A listing quicker than this never shows the row that says it is on its way.
constexpr int ReadingRowDelay = 250;

NodePtr makeNode(const ShellItem &item, ShellNamespace::Node *parent) {
    auto node = std::make_unique<ShellNamespace::Node>();
    static_cast<ShellItem &>(*node) = item;
    node->parent = parent;
    return node;
}

template <class Visit> void forEachNode(ShellNamespace::Node *node, const Visit &visit) {
    visit(node);
    for (const NodePtr &child : node->children)
        forEachNode(child.get(), visit);
}

} // namespace

ShellNamespace::ShellNamespace(QObject *parent)
    : QAbstractItemModel(parent)
    , source(std::make_shared<SystemShellRoots>())
    , watcher(new FolderWatcher(this)) {
    connect(watcher, &FolderWatcher::watching, this,
            guardedSlot(this, &ShellNamespace::refreshFolder));
    connect(watcher, &FolderWatcher::changed, this,
            guardedSlot(this, &ShellNamespace::refreshFolder));
    reset(Root::Desktop, {}, Folders);
}

ShellNamespace::~ShellNamespace() = default;

QString ShellNamespace::desktopName() {
    return tr("Desktop");
}
QString ShellNamespace::computerName() {
    return tr("Arbeitsplatz");
}
QString ShellNamespace::networkName() {
    return tr("Netzwerk");
}
QString ShellNamespace::documentsName() {
    return tr("Eigene Dateien");
}
QString ShellNamespace::readingName() {
    return tr("Wird gelesen …");
}

void ShellNamespace::setRoots(std::unique_ptr<ShellRoots> roots) {
    source = std::move(roots);
}

void ShellNamespace::reset(Root root, const QString &rootPath, ObjectTypes objectTypes) {
    beginResetModel();
    watcher->unwatchAll();
    reading.clear(); // listings still on their way find no node
    types = objectTypes;
    top = std::make_unique<Node>();
    switch (root) {
    case Root::Desktop:
        top->kind = Kind::Desktop;
        top->name = desktopName();
        break;
    case Root::MyComputer:
        top->kind = Kind::Computer;
        top->name = computerName();
        break;
    case Root::Network:
        top->kind = Kind::Network;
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

QDir::Filters ShellNamespace::filters() const {
    QDir::Filters f = QDir::NoDotAndDotDot;
    if (types & Folders)
        f |= QDir::Dirs;
    if (types & NonFolders)
        f |= QDir::Files;
    if (types & Hidden)
        f |= QDir::Hidden | QDir::System;
    return f;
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
    if (node->kind == Kind::File || node->kind == Kind::Reading)
        return false;
    // A folder not read yet may have children; reading it only to know would touch every
    // folder (and mount) in sight.
    return !node->loaded || !node->children.empty();
}

bool ShellNamespace::canFetchMore(const QModelIndex &parent) const {
    const Node *node = nodeOf(parent);
    return node && !node->loaded && !node->request && node->kind != Kind::File &&
           node->kind != Kind::Reading;
}

void ShellNamespace::fetchMore(const QModelIndex &parent) {
    if (canFetchMore(parent))
        read(nodeOf(parent));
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
        case Kind::Desktop:
            return icons.icon(QFileIconProvider::Desktop);
        case Kind::Computer:
            return icons.icon(QFileIconProvider::Computer);
        case Kind::Network:
            return icons.icon(QFileIconProvider::Network);
        case Kind::File:
            return icons.icon(QFileIconProvider::File);
        case Kind::Reading:
            return {};
        case Kind::Folder:
            break;
        }
        return icons.icon(node->fixed && node->parent ? QFileIconProvider::Drive
                                                      : QFileIconProvider::Folder);
    default:
        return {};
    }
}

Qt::ItemFlags ShellNamespace::flags(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    // The reading row is shown greyed and can be neither selected nor opened.
    if (node->kind == Kind::Reading)
        return Qt::ItemNeverHasChildren;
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

bool ShellNamespace::isReading(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    return node && node->request != 0;
}

bool ShellNamespace::onNetworkMount(const QString &path) const {
    return onNetwork(*source, path);
}

bool ShellNamespace::isFolder(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    if (const auto known = checkedFolders.constFind(clean); known != checkedFolders.cend())
        return *known;
    const bool folder = QDir::isAbsolutePath(clean) && QFileInfo(clean).isDir();
    knowFolder(clean, folder);
    return folder;
}

void ShellNamespace::knowFolder(const QString &path, bool folder) {
    if (checkedFolders.isEmpty())
        QTimer::singleShot(0, this, [this] { guarded([this] { checkedFolders.clear(); }); });
    checkedFolders.insert(QDir::cleanPath(path), folder);
}

// --- reading ----------------------------------------------------------------------------------

void ShellNamespace::read(Node *node) {
    if (node->kind == Kind::File || node->kind == Kind::Reading)
        return;
    if (node->request) {
        node->stale = true;
        return;
    }
    const quint64 request = ++lastRequest;
    node->request = request;
    reading.insert(request, node);
    jobs.run([roots = source, item = ShellItem(*node),
              f = filters()] { return readListing(*roots, item, f); },
             [this, request](const QList<ShellItem> &items) { listed(request, items); });
    QTimer::singleShot(ReadingRowDelay, this,
                       [this, request] { guarded([&] { showReading(request); }); });
}

void ShellNamespace::readAfresh(Node *node) {
    // What is on its way was read before the node's folder changed under our own hands.
    reading.remove(node->request);
    node->request = 0;
    node->stale = false;
    read(node);
}

void ShellNamespace::listed(quint64 request, const QList<ShellItem> &items) {
    Node *node = reading.take(request);
    if (!node)
        return; // the node went, or the tree was made anew, while it was read
    node->request = 0;
    merge(node, items);
    if (node->stale) {
        node->stale = false;
        read(node);
    }
}

void ShellNamespace::showReading(quint64 request) {
    Node *node = reading.value(request);
    if (!node || (!node->children.empty() && node->children.back()->kind == Kind::Reading))
        return;
    insertChild(node, ShellItem{Kind::Reading, readingName(), {}, false});
}

void ShellNamespace::merge(Node *node, const QList<ShellItem> &fresh) {
    QHash<QString, qsizetype> order;
    for (qsizetype i = 0; i < fresh.size(); ++i)
        order.insert(fresh[i].key(), i);

    // The children that are gone, and the reading row, in runs from the end.
    auto &children = node->children;
    for (int last = int(children.size()) - 1; last >= 0;) {
        if (order.contains(children[size_t(last)]->key())) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !order.contains(children[size_t(first - 1)]->key()))
            --first;
        removeChildren(node, first, last);
        last = first - 1;
    }

    // Those that stay, in the order of the listing (a mount table may change its order).
    const bool inOrder =
        std::is_sorted(children.begin(), children.end(), [&](const NodePtr &a, const NodePtr &b) {
            return order.value(a->key()) < order.value(b->key());
        });
    if (!inOrder)
        reorder(node, order);

    // The new ones, in runs between those that stay.
    const QModelIndex parentIndex = indexOf(node);
    size_t at = 0;
    for (qsizetype i = 0; i < fresh.size();) {
        if (at < children.size() && children[at]->key() == fresh[i].key()) {
            ++at;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < fresh.size() &&
               !(at < children.size() && children[at]->key() == fresh[end].key()))
            ++end;
        beginInsertRows(parentIndex, int(at), int(at + size_t(end - i)) - 1);
        for (qsizetype k = i; k < end; ++k)
            children.insert(children.begin() + qsizetype(at++), makeNode(fresh[k], node));
        endInsertRows();
        i = end;
    }
    node->loaded = true;
    // A folder that became empty, or stopped being so, changes its expander.
    Q_EMIT dataChanged(parentIndex, parentIndex);
}

void ShellNamespace::reorder(Node *node, const QHash<QString, qsizetype> &order) {
    const QList<QPersistentModelIndex> parents{QPersistentModelIndex(indexOf(node))};
    Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::stable_sort(node->children.begin(), node->children.end(),
                     [&](const NodePtr &a, const NodePtr &b) {
                         return order.value(a->key()) < order.value(b->key());
                     });
    for (const QModelIndex &old : before)
        if (Node *moved = nodeOf(old); moved && moved->parent == node)
            changePersistentIndex(old, createIndex(moved->row(), 0, moved));
    Q_EMIT layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void ShellNamespace::removeChildren(Node *node, int first, int last) {
    beginRemoveRows(indexOf(node), first, last);
    auto &children = node->children;
    for (int row = first; row <= last; ++row)
        forget(children[size_t(row)].get());
    children.erase(children.begin() + first, children.begin() + last + 1);
    endRemoveRows();
}

ShellNamespace::Node *ShellNamespace::insertChild(Node *parent, const ShellItem &item) {
    auto &children = parent->children;
    const auto at =
        std::upper_bound(children.begin(), children.end(), item,
                         [](const ShellItem &a, const NodePtr &b) { return siblingBefore(a, *b); });
    const int row = int(at - children.begin());
    beginInsertRows(indexOf(parent), row, row);
    Node *made = children.insert(at, makeNode(item, parent))->get();
    endInsertRows();
    return made;
}

void ShellNamespace::forget(Node *node) {
    forEachNode(node, [this](Node *n) {
        reading.remove(n->request);
        if (n->watched)
            watcher->unwatch(n->path);
    });
}

void ShellNamespace::refresh(const QModelIndex &index) {
    if (Node *node = nodeOf(index))
        read(node);
}

void ShellNamespace::refreshFolder(const QString &path) {
    QList<Node *> nodes;
    forEachNode(top.get(), [&](Node *n) {
        if (n->isFileSystem() && n->path == path && (n->loaded || n->request))
            nodes.append(n);
    });
    for (Node *node : std::as_const(nodes))
        read(node);
}

void ShellNamespace::setWatched(const QModelIndex &index, bool watched) {
    Node *node = nodeOf(index);
    if (!node || node->watched == watched || node->kind != Kind::Folder)
        return;
    node->watched = watched;
    if (watched)
        watcher->watch(node->path);
    else
        watcher->unwatch(node->path);
}

// --- finding a path ---------------------------------------------------------------------------

QModelIndex ShellNamespace::find(const QString &path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !isFolder(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    Node *node = top.get();
    for (;;) {
        if (node->isFileSystem() && node->path == clean)
            return indexOf(node);
        if (node->isFileSystem() && !isSameOrBelow(clean, node->path))
            return {};
        const std::optional<ShellItem> step = childTowards(*source, *node, clean, filters());
        if (!step)
            return {};
        const QString key = step->key();
        const auto known = std::find_if(node->children.begin(), node->children.end(),
                                        [&](const NodePtr &child) { return child->key() == key; });
        node = known != node->children.end() ? known->get() : insertChild(node, *step);
    }
}

// --- renaming ---------------------------------------------------------------------------------

void ShellNamespace::renamePaths(Node *node, const QString &from, const QString &to) {
    const QString old = node->path;
    node->path = to + old.mid(from.size());
    if (node->watched) {
        watcher->unwatch(old);
        watcher->watch(node->path);
    }
    if (node->request)
        readAfresh(node);
    for (const NodePtr &child : node->children)
        if (child->kind != Kind::Reading)
            renamePaths(child.get(), from, to);
}

bool ShellNamespace::setData(const QModelIndex &index, const QVariant &value, int role) {
    Node *node = nodeOf(index);
    if (!node || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString name = value.toString();
    if (name == node->name)
        return true;
    QString target;
    if (!renameFromEditor(this, node->path, name, target))
        return false;
    checkedFolders.clear();
    node->name = name;
    const QString old = node->path;
    renamePaths(node, old, target);
    Q_EMIT dataChanged(index, index);
    moveToItsPlace(node);
    // A listing of the folder around it, on its way, still has the old name.
    if (node->parent->request)
        readAfresh(node->parent);
    return true;
}

void ShellNamespace::moveToItsPlace(Node *node) {
    Node *parentNode = node->parent;
    auto &siblings = parentNode->children;
    const int from = node->row();
    const int to = int(std::count_if(siblings.begin(), siblings.end(), [&](const NodePtr &s) {
        return s.get() != node && siblingBefore(*s, *node);
    }));
    if (to == from)
        return;
    const QModelIndex parentIndex = indexOf(parentNode);
    if (!beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to))
        return;
    NodePtr moved = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(moved));
    endMoveRows();
}
