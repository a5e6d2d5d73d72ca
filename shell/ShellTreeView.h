#pragma once

#include "shell/ShellNamespace.h"

#include <QString>
#include <QTreeView>

#include <memory>

class TShellListView;

// A folder tree over the shell's namespace, rooted at one of the named roots (the desktop,
// the documents folder, the computer, the network) or at a folder. Folders can be renamed in
// place (F2 or a second click), and a right click offers what can be done with a folder here.
class TShellTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit TShellTreeView(QWidget *parent = nullptr);

    ShellNamespace *shellNamespace() const noexcept { return shell; }
    // Replaces where the virtual folders find their contents; the tree is built again.
    void setRoots(std::unique_ptr<ShellRoots> roots);

    using Root = ShellNamespace::Root;

    Root root() const noexcept { return rootKind; }
    // The root, with its folder for Root::Path. A root equal to the current one (a folder
    // ignoring letter case) changes nothing; another one makes the tree anew: the root node
    // alone, expanded and selected.
    void setRoot(Root root, const QString &folder = QString());

    ShellNamespace::ObjectTypes objectTypes() const { return shell->objectTypes(); }
    // Makes the tree anew as setRoot does, even when the types stay the same.
    void setObjectTypes(ShellNamespace::ObjectTypes types);

    // The selected folder's path (a virtual folder's display name); empty when none is.
    QString path() const;
    // Expands the tree down to the folder and selects it, waiting for the folders on the way
    // only: their other contents fill in as they are read. A folder outside the root leaves
    // nothing selected; anything but an absolute path of an existing folder raises
    // Error("Fehler beim Festlegen des Pfades: \"<path>\"") and keeps the selection.
    void setPath(const QString &path);

    QModelIndex selectedFolder() const { return currentIndex(); }
    bool selectedIsFileSystem() const { return shell->isFileSystem(currentIndex()); }
    // Reads the selected folder's sub-folders again; they fill in when they arrive.
    void refreshSelected();
    // Scrolls the selected folder into view and keeps it there as listings arrive, until
    // the user scrolls.
    void scrollSelectedIntoView();

    // The file list that shows the contents of the selected folder.
    void setListView(TShellListView *list);

Q_SIGNALS:
    // The selection moved to another node, or to none.
    void change();
    // "New folder" was asked for from the context menu.
    void newFolderRequested();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The menu keys, Shift+F10 among them, open the selected folder's menu.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void rebuild(ShellNamespace::ObjectTypes types);
    void showInList();
    void keepSelectedInView();
    void openInFileManager(const QModelIndex &index);

    ShellNamespace *shell;
    TShellListView *listView = nullptr;
    Root rootKind = Root::Desktop;
    QString rootFolder; // for Root::Path
    bool followSelected = false;
};
