#include "platform/ShellListView.h"

#include "platform/RenameInPlace.h"


#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QUrl>

namespace {

QString columnTitle(int section) {
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Größe");
    case 2:
        return QStringLiteral("Typ");
    case 3:
        return QStringLiteral("Geändert am");
    default:
        return {};
    }
}

// The file-system model with German column titles and renaming that reports a refusal.
class ShellFileModel : public QFileSystemModel {
public:
    explicit ShellFileModel(QObject *parent)
        : QFileSystemModel(parent) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QFileSystemModel::headerData(section, orientation, role);
        return columnTitle(section);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        Qt::ItemFlags f = QFileSystemModel::flags(index);
        if (index.isValid() && index.column() == 0)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (!index.isValid() || index.column() != 0 || role != Qt::EditRole)
            return false;
        const QString name = value.toString();
        const QFileInfo info = fileInfo(index);
        if (name == info.fileName())
            return true;
        RenameInPlace(info.filePath(), name);
        return true;
    }
};

} // namespace

TShellListView::TShellListView(QWidget *parent)
    : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    emptyModel = new QStandardItemModel(0, 4, this);
    for (int column = 0; column < 4; ++column)
        emptyModel->setHeaderData(column, Qt::Horizontal, columnTitle(column));
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    connect(this, &QAbstractItemView::activated, this, &TShellListView::open);
    makeModel();
}

void TShellListView::makeModel() {
    auto *fresh = new ShellFileModel(this);
    fresh->setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    fresh->setReadOnly(false);
    fresh->sort(0, Qt::AscendingOrder);
    if (files)
        files->deleteLater();
    files = fresh;
    setFolder(shownFolder);
}

void TShellListView::setFolder(const QString &folder) {
    shownFolder = folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (QTreeView::model() != emptyModel)
            setModel(emptyModel);
        return;
    }
    if (QTreeView::model() != files)
        setModel(files);
    setRootIndex(files->setRootPath(folder));
    files->sort(0, Qt::AscendingOrder);
}

void TShellListView::refresh() {
    makeModel();
}

QString TShellListView::filePath(const QModelIndex &index) const {
    return files->filePath(index);
}

void TShellListView::open(const QModelIndex &index) {
    if (!index.isValid())
        return;
    const QFileInfo info = files->fileInfo(index);
    if (info.isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void TShellListView::keyPressEvent(QKeyEvent *event) {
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
    QAction *openAction = menu.addAction(QStringLiteral("Öffnen"));
    QAction *rename = menu.addAction(QStringLiteral("Umbenennen"));
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == openAction)
        open(index);
    else if (chosen == rename)
        edit(index.siblingAtColumn(0));
}
