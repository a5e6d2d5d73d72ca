#pragma once

#include "shell/BackgroundJobs.h"
#include "shell/ShellRoots.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileIconProvider>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class FolderWatcher;
struct ShellItem;

// The shell's namespace as an item model: virtual folders (the desktop, the computer, the
// network) and file-system folders. A folder's contents are read off the user-interface
// thread when they are first needed; until they arrive the folder shows a row saying so.
// The model holds one top node, the root.
class ShellNamespace : public QAbstractItemModel {
    Q_OBJECT

public:
    // The roots a tree can have: the desktop, the documents folder, the computer with its
    // volumes, the network with its shares, or a folder of the file system.
    enum class Root { Desktop, Personal, MyComputer, Network, Path };
    Q_ENUM(Root)

    enum ObjectType { Folders = 1, NonFolders = 2, Hidden = 4 };
    Q_DECLARE_FLAGS(ObjectTypes, ObjectType)

    explicit ShellNamespace(QObject *parent = nullptr);
    ~ShellNamespace() override;

    void setRoots(std::unique_ptr<ShellRoots> roots);

    // Drops every node and makes the root node again. rootPath is used for Root::Path.
    void reset(Root root, const QString &rootPath, ObjectTypes types);
    ObjectTypes objectTypes() const noexcept { return types; }

    QModelIndex rootIndex() const;
    // Whether path names an existing folder. The answer is kept until the event loop runs
    // again, so that one change of path asks the file system once for its folder.
    bool isFolder(const QString &path);
    // Takes the answer to isFolder(path) that a thread of the caller's own found, for as long
    // as isFolder() keeps its answers: the user-interface thread then never asks itself.
    void knowFolder(const QString &path, bool folder);
    // The node of an absolute folder path below (or at) the root, or invalid when the path
    // lies outside the root, names no folder, or a step is not listed. Only the folders on
    // the way are asked for, never their siblings: a step whose folder has not been read is
    // made at once, and the rest of that folder fills in when its listing arrives.
    QModelIndex find(const QString &path);
    bool onNetworkMount(const QString &path) const;

    // The folder's parsing name: its file-system path, or the display name of a virtual one.
    QString path(const QModelIndex &index) const;
    bool isFileSystem(const QModelIndex &index) const;
    // The node's contents are being read.
    bool isReading(const QModelIndex &index) const;
    // Reads the node's contents again, keeping the nodes that are still there.
    void refresh(const QModelIndex &index);
    // Watches the folder for changes made by others while it is shown expanded.
    void setWatched(const QModelIndex &index, bool watched);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Renames the folder. A refusal ("Umbenennen nach <name> ist fehlgeschlagen") is
    // reported once the editor that asked has closed, and the folder keeps its name.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Display names of the virtual folders, and of the row of a folder still being read.
    static QString desktopName();
    static QString computerName();
    static QString networkName();
    static QString documentsName();
    static QString readingName();

    // A node of the tree; defined with the model.
    struct Node;

private:
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;
    QDir::Filters filters() const;

    void read(Node *node);
    void readAfresh(Node *node);
    void listed(quint64 request, const QList<ShellItem> &items);
    void showReading(quint64 request);
    void merge(Node *node, const QList<ShellItem> &fresh);
    void reorder(Node *node, const QHash<QString, qsizetype> &order);
    void removeChildren(Node *node, int first, int last);
    Node *insertChild(Node *parent, const ShellItem &item);
    void forget(Node *node);
    void refreshFolder(const QString &path);
    void renamePaths(Node *node, const QString &from, const QString &to);
    void moveToItsPlace(Node *node);

    std::shared_ptr<const ShellRoots> source;
    std::unique_ptr<Node> top;
    ObjectTypes types = Folders;
    QFileIconProvider icons;
    FolderWatcher *watcher;
    QHash<quint64, Node *> reading; // the nodes whose listing is on its way, by request
    quint64 lastRequest = 0;
    QHash<QString, bool> checkedFolders;
    BackgroundJobs jobs{this};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ShellNamespace::ObjectTypes)
