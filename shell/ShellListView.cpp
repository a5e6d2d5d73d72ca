#include "shell/ShellListView.h"

#include "shell/OpenWithApplication.h"
#include "shell/ShellFileList.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

TShellListView::TShellListView(QWidget *parent)
    : QTreeView(parent)
    , files(new ShellFileList(this)) {
    setModel(files);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    connect(this, &QAbstractItemView::activated, this, &TShellListView::open);
}

const QString &TShellListView::folder() const noexcept {
    return files->folder();
}

void TShellListView::setFolder(const QString &folder) {
    files->setFolder(folder);
}

void TShellListView::refresh() {
    files->refresh();
}

void TShellListView::setVisible(bool visible) {
    QTreeView::setVisible(visible);
    // Switched on, whether or not its window is on screen yet.
    files->setShown(!isHidden());
}

void TShellListView::open(const QModelIndex &index) {
    if (const QString path = files->openablePath(index); !path.isEmpty())
        openElsewhere(path, this);
}

void TShellListView::keyPressEvent(QKeyEvent *event) {
    const QString shownFolder = folder();
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Backspace && !shownFolder.isEmpty()) {
            const QString parentFolder = QFileInfo(shownFolder).dir().absolutePath();
            setFolder(QDir(shownFolder).isRoot() ? shownFolder : parentFolder);
            return;
        }
        if (event->key() == Qt::Key_F5) {
            refresh();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void TShellListView::contextMenuEvent(QContextMenuEvent *event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    QMenu menu(this);
    QAction *openAction = menu.addAction(tr("Öffnen"));
    QAction *rename = menu.addAction(tr("Umbenennen"));
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == openAction)
        open(index);
    else if (chosen == rename)
        edit(index.siblingAtColumn(0));
}
