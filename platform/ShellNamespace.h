#pragma once

#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Where the virtual folders of the namespace find their contents. The program reads the
// real desktop; tests put folders of their own in its place.
class ShellRoots {
public:
    virtual ~ShellRoots() = default;

    virtual QString documentsFolder() const = 0;
    virtual QString desktopFolder() const = 0;
    // Mount points of the computer's volumes, "/" first.
    virtual QStringList volumes() const = 0;
    // Mount points of the network shares.
    virtual QStringList networkMounts() const = 0;
    // Folders below which everything is on the network, known without reading any of them:
    // asking whether a folder is on the network must not wait for a share that hangs.
    virtual QStringList networkPlaces() const { return networkMounts(); }
};

// The desktop as the session sees it. The volumes and network shares come from the mount
// table alone: no mount is touched, so a share that does not answer cannot block a listing.
class SystemShellRoots : public ShellRoots {
public:
    QString documentsFolder() const override;
    QString desktopFolder() const override;
    QStringList volumes() const override;
    QStringList networkMounts() const override;
    QStringList networkPlaces() const override;

    struct Mount {
        QString path;
        QString type;
    };
    // The entries of a mount table in the form of /proc/self/mountinfo.
    static QList<Mount> parseMountInfo(const QByteArray &table);
    static bool isPseudo(const Mount &m);
    static bool isNetwork(const Mount &m);
};

// The shell's namespace as an item model: virtual folders (the desktop, the computer, the
// network) and file-system folders, read when they are first needed. The model holds one
// top node, the root.
class ShellNamespace : public QAbstractItemModel {
    Q_OBJECT

public:
    enum class Root { Desktop, Personal, MyComputer, Network, Path };

    enum ObjectType { Folders = 1, NonFolders = 2, Hidden = 4 };
    Q_DECLARE_FLAGS(ObjectTypes, ObjectType)

    enum DataRole { PathRole = Qt::UserRole + 1, FileSystemRole };

    explicit ShellNamespace(QObject *parent = nullptr);
    ~ShellNamespace() override;

    void setRoots(std::unique_ptr<ShellRoots> roots);
    const ShellRoots &roots() const { return *source; }

    // Drops every node and makes the root node again. rootPath is used for Root::Path.
    void reset(Root root, const QString &rootPath, ObjectTypes types);
    ObjectTypes objectTypes() const noexcept { return types; }

    QModelIndex rootIndex() const;
    // The node of an absolute folder path below (or at) the root, reading the folders on
    // the way; invalid when the path lies outside the root or a step is not listed.
    QModelIndex find(const QString &path);
    bool onNetworkMount(const QString &path) const;

    // The folder's parsing name: its file-system path, or the display name of a virtual one.
    QString path(const QModelIndex &index) const;
    bool isFileSystem(const QModelIndex &index) const;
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
    // Renames the folder; raises Error("Umbenennen nach <name> ist fehlgeschlagen").
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Display names of the virtual folders.
    static QString desktopName();
    static QString computerName();
    static QString networkName();
    static QString documentsName();

    // A node of the tree; defined with the model.
    struct Node;

private:
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;
    void load(Node *node);
    std::vector<std::unique_ptr<Node>> readChildren(const Node *node) const;
    void merge(Node *node, std::vector<std::unique_ptr<Node>> fresh);
    QModelIndex findBelow(Node *node, const QString &path);
    void onDirectoryChanged(const QString &path);
    void renamePaths(Node *node, const QString &from, const QString &to);

    std::unique_ptr<ShellRoots> source;
    std::unique_ptr<Node> top;
    ObjectTypes types = Folders;
    QFileIconProvider icons;
    QFileSystemWatcher watcher;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ShellNamespace::ObjectTypes)
