#pragma once

#include <QDir>
#include <QList>
#include <QString>

#include <optional>

class ShellRoots;

// One object of the shell namespace, as a listing gives it.
struct ShellItem {
    // Reading: the row that says a folder's contents are still on their way.
    enum class Kind { Desktop, Computer, Network, Folder, File, Reading };

    Kind kind = Kind::Folder;
    QString name;
    QString path;       // file-system path of a folder or file
    bool fixed = false; // a volume, a root or a special folder: never renamed

    bool isFileSystem() const { return kind == Kind::Folder || kind == Kind::File; }
    // What tells the item apart from its siblings when their folder is read again.
    QString key() const;
};

// Names in the order the folder tree and the file list show them: without regard to letter
// case, names that differ only in case by their exact spelling.
bool nameBefore(const QString &a, const QString &b);

// The order of siblings in the folder tree: fixed items first, in the order they were
// given; then folders before other objects, each by name; the reading row last.
bool siblingBefore(const ShellItem &a, const ShellItem &b);

// The contents of node, read from the file system: a virtual folder's fixed items, then what
// filters let through of the folders it shows, in sibling order. Runs on any thread, and
// waits as long as the file system does.
QList<ShellItem> readListing(const ShellRoots &roots, const ShellItem &node, QDir::Filters filters);

// The child of node on the way down to path, as readListing would give it, but found from
// the path and the mount table alone, reading no folder. path is the clean absolute path of
// an existing folder below node; none when the listing would not hold such a child.
std::optional<ShellItem> childTowards(const ShellRoots &roots, const ShellItem &node,
                                      const QString &path, QDir::Filters filters);

// path lies on a network share, as far as the mount table and the share folders tell.
bool onNetwork(const ShellRoots &roots, const QString &path);
