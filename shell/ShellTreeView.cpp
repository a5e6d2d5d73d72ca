#include "shell/ShellTreeView.h"

#include "errors/Error.h"
#include "shell/OpenWithApplication.h"
#include "shell/ShellListView.h"
#include "widgets/Guarded.h"
#include "widgets/MenuKey.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

TShellTreeView::TShellTreeView(QWidget *parent)
    : QTreeView(parent)
    , shell(new ShellNamespace(this)) {
    setModel(shell);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(this, &QTreeView::expanded, shell,
            [this](const QModelIndex &index) { guarded([&] { shell->setWatched(index, true); }); });
    connect(this, &QTreeView::collapsed, shell, [this](const QModelIndex &index) {
        guarded([&] { shell->setWatched(index, false); });
    });
    // Listings arrive after the selected folder was scrolled into view, and the rows they
    // bring above it push it down: it is kept in view until the user scrolls.
    connect(shell, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        guarded([&] {
            // Only rows among the selected folder's ancestors and their siblings can move it.
            for (QModelIndex up = currentIndex().parent(); up.isValid(); up = up.parent())
                if (up == parent)
                    keepSelectedInView();
        });
    });
    connect(shell, &QAbstractItemModel::layoutChanged, this,
            guardedSlot(this, &TShellTreeView::keepSelectedInView));
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { guarded([this] { followSelected = false; }); });
    rebuild();
}

void TShellTreeView::setRoots(std::unique_ptr<ShellRoots> roots) {
    shell->setRoots(std::move(roots));
    rebuild();
}

void TShellTreeView::setRoot(Root root, const QString &folder) {
    if (root == rootKind &&
        (root != Root::Path || folder.compare(rootFolder, Qt::CaseInsensitive) == 0))
        return;
    rootKind = root;
    rootFolder = root == Root::Path ? folder : QString();
    rebuild();
}

void TShellTreeView::setObjectTypes(ShellNamespace::ObjectTypes types) {
    rebuild(types);
}

void TShellTreeView::rebuild() {
    rebuild(shell->objectTypes());
}

void TShellTreeView::rebuild(ShellNamespace::ObjectTypes types) {
    shell->reset(rootKind, rootFolder, types);
    const QModelIndex top = shell->rootIndex();
    expand(top);
    setCurrentIndex(top);
}

QString TShellTreeView::path() const {
    return shell->path(currentIndex());
}

void TShellTreeView::setPath(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !shell->isFolder(clean))
        throw Error(tr("Fehler beim Festlegen des Pfades: \"%1\"").arg(path));
    const QModelIndex current = currentIndex();
    if (current.isValid() && shell->isFileSystem(current) && shell->path(current) == clean)
        return;
    const QModelIndex found = shell->find(clean);
    if (!found.isValid()) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    for (QModelIndex up = found.parent(); up.isValid(); up = up.parent())
        expand(up);
    setCurrentIndex(found);
}

void TShellTreeView::refreshSelected() {
    const QModelIndex current = currentIndex();
    if (current.isValid())
        shell->refresh(current);
}

void TShellTreeView::scrollSelectedIntoView() {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    scrollTo(current);
    followSelected = true;
}

void TShellTreeView::keepSelectedInView() {
    if (followSelected && currentIndex().isValid())
        scrollTo(currentIndex());
}

void TShellTreeView::setListView(TShellListView *list) {
    listView = list;
    showInList();
}

void TShellTreeView::showInList() {
    if (!listView)
        return;
    const QModelIndex current = currentIndex();
    listView->setFolder(shell->isFileSystem(current) ? shell->path(current) : QString());
}

void TShellTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    // The row of a folder still being read is no folder: the selection stays with the folder.
    if (current.isValid() && !(shell->flags(current) & Qt::ItemIsSelectable)) {
        setCurrentIndex(current.parent());
        return;
    }
    QTreeView::currentChanged(current, previous);
    if (current.isValid())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    if (current == previous)
        return;
    showInList();
    Q_EMIT change();
}

void TShellTreeView::mousePressEvent(QMouseEvent *event) {
    // A right click selects the folder under the mouse before its menu opens.
    if (event->button() == Qt::RightButton) {
        const QModelIndex hit = indexAt(event->position().toPoint());
        if (hit.isValid())
            setCurrentIndex(hit);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TShellTreeView::openInFileManager(const QModelIndex &index) {
    if (shell->isFileSystem(index))
        openElsewhere(shell->path(index), this);
}

void TShellTreeView::keyPressEvent(QKeyEvent *event) {
    if (state() != QAbstractItemView::EditingState && isMenuKey(*event)) {
        requestMenuByKey(this);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TShellTreeView::contextMenuEvent(QContextMenuEvent *event) {
    // From the keyboard the menu is for the selected folder, wherever the mouse is.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = byKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid() || !shell->isFileSystem(index))
        return;
    const QPoint at =
        byKeyboard ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos();
    QMenu menu(this);
    QAction *open = menu.addAction(tr("Im Dateimanager öffnen"));
    QAction *rename = menu.addAction(tr("Umbenennen"));
    rename->setEnabled(shell->flags(index) & Qt::ItemIsEditable);
    QAction *create = menu.addAction(tr("Neuer Ordner"));
    QAction *chosen = menu.exec(at);
    if (chosen == open)
        openInFileManager(index);
    else if (chosen == rename)
        edit(index);
    else if (chosen == create)
        Q_EMIT newFolderRequested();
}
