#include "shell/ShellListView.h"

#include "shell/OpenWithApplication.h"
#include "shell/ShellFileList.h"
#include "widgets/Guarded.h"
#include "widgets/MenuKey.h"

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
    connect(this, &QAbstractItemView::activated, this, guardedSlot(this, &TShellListView::open));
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
    // The menu keys, Shift+F10 among them, open the current file's menu.
    if (state() != QAbstractItemView::EditingState && isMenuKey(*event)) {
        requestMenuByKey(this);
        return;
    }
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
    // From the keyboard the menu is for the current file, wherever the mouse is.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = byKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid())
        return;
    const QPoint at =
        byKeyboard ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos();
    QMenu menu(this);
    QAction *openAction = menu.addAction(tr("Öffnen"));
    QAction *rename = menu.addAction(tr("Umbenennen"));
    QAction *chosen = menu.exec(at);
    if (chosen == openAction)
        open(index);
    else if (chosen == rename)
        edit(index.siblingAtColumn(0));
}
