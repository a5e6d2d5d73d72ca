#include "shell/ShellFileList.h"

#include "shell/FolderWatcher.h"
#include "shell/RenameInPlace.h"
#include "shell/ShellListing.h"
#include "widgets/Guarded.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <algorithm>

namespace {

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

bool entryBefore(const ShellFileEntry &a, const ShellFileEntry &b) {
    return nameBefore(a.name, b.name);
}

bool sameLook(const ShellFileEntry &a, const ShellFileEntry &b) {
    return a.size == b.size && a.modified == b.modified && a.regular == b.regular &&
           a.typeText == b.typeText;
}

// Runs on a thread of its own.
QList<ShellFileEntry> readFiles(const QString &folder) {
    QList<ShellFileEntry> out;
    const QMimeDatabase mimes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QMimeType mime =
            mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        out.append({info.fileName(), info.filePath(), info.size(), info.lastModified(), mime.name(),
                    mime.comment(), info.isFile()});
    }
    std::sort(out.begin(), out.end(), entryBefore);
    return out;
}

} // namespace

ShellFileList::ShellFileList(QObject *parent)
    : QAbstractTableModel(parent)
    , watcher(new FolderWatcher(this)) {
    connect(watcher, &FolderWatcher::watching, this,
            guardedSlot(this, &ShellFileList::onFolderChanged));
    connect(watcher, &FolderWatcher::changed, this,
            guardedSlot(this, &ShellFileList::onFolderChanged));
}

ShellFileList::~ShellFileList() = default;

void ShellFileList::setFolder(const QString &folder) {
    if (folder == shownFolder)
        return;
    watchFolder(false);
    beginResetModel();
    shownFolder = folder;
    entries.clear();
    request = 0; // a listing of the folder before is no longer wanted
    stale = false;
    endResetModel();
    if (shown) {
        read();
        watchFolder(true);
    }
}

void ShellFileList::setShown(bool show) {
    if (show == shown)
        return;
    shown = show;
    // What was listed before may be old by now.
    if (shown)
        read();
    watchFolder(shown);
}

void ShellFileList::refresh() {
    read();
}

void ShellFileList::read() {
    if (shownFolder.isEmpty())
        return;
    if (request) {
        stale = true;
        return;
    }
    request = ++lastRequest;
    jobs.run([folder = shownFolder] { return readFiles(folder); },
             [this, asked = request](const QList<ShellFileEntry> &fresh) { listed(asked, fresh); });
}

void ShellFileList::watchFolder(bool watch) {
    if (watch == watched || (watch && shownFolder.isEmpty()))
        return;
    watched = watch;
    if (watch)
        watcher->watch(shownFolder);
    else
        watcher->unwatch(shownFolder);
}

void ShellFileList::onFolderChanged(const QString &changed) {
    if (shown && changed == shownFolder)
        read();
}

void ShellFileList::listed(quint64 answered, const QList<ShellFileEntry> &fresh) {
    if (answered != request)
        return;
    request = 0;

    // The objects that are gone, in runs from the end.
    QHash<QString, qsizetype> freshRow;
    for (qsizetype i = 0; i < fresh.size(); ++i)
        freshRow.insert(fresh[i].name, i);
    for (qsizetype last = entries.size() - 1; last >= 0;) {
        if (freshRow.contains(entries[last].name)) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !freshRow.contains(entries[first - 1].name))
            --first;
        beginRemoveRows({}, int(first), int(last));
        entries.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // The new ones in runs between those that stay, which show what they are now.
    qsizetype at = 0;
    for (qsizetype i = 0; i < fresh.size();) {
        if (at < entries.size() && entries[at].name == fresh[i].name) {
            if (!sameLook(entries[at], fresh[i])) {
                entries[at] = fresh[i];
                Q_EMIT dataChanged(index(int(at), 0), index(int(at), ColumnCount - 1));
            }
            ++at;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < fresh.size() && !(at < entries.size() && entries[at].name == fresh[end].name))
            ++end;
        beginInsertRows({}, int(at), int(at + end - i) - 1);
        for (qsizetype k = i; k < end; ++k)
            entries.insert(at++, fresh[k]);
        endInsertRows();
        i = end;
    }

    if (stale) {
        stale = false;
        read();
    }
}

QString ShellFileList::openablePath(const QModelIndex &index) const {
    if (!index.isValid() || index.row() >= entries.size() || !entries[index.row()].regular)
        return {};
    return entries[index.row()].path;
}

int ShellFileList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(entries.size());
}

int ShellFileList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QIcon ShellFileList::iconFor(const QString &mimeType) const {
    auto cached = iconCache.find(mimeType);
    if (cached == iconCache.end()) {
        const QMimeType mime = QMimeDatabase().mimeTypeForName(mimeType);
        const QIcon fallback = icons.icon(QFileIconProvider::File);
        cached = iconCache.insert(
            mimeType,
            QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), fallback)));
    }
    return *cached;
}

QVariant ShellFileList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= entries.size())
        return {};
    const ShellFileEntry &entry = entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return entry.name;
        case SizeColumn:
            return entry.regular ? QLocale().formattedDataSize(entry.size) : QString();
        case TypeColumn:
            return entry.typeText;
        case DateColumn:
            return QLocale().toString(entry.modified, QLocale::ShortFormat);
        default:
            return {};
        }
    case Qt::EditRole:
        return index.column() == NameColumn ? QVariant(entry.name) : QVariant();
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(iconFor(entry.mimeType)) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == NameColumn ? QVariant(entry.path) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ShellFileList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Größe");
    case TypeColumn:
        return tr("Typ");
    case DateColumn:
        return tr("Geändert am");
    default:
        return {};
    }
}

Qt::ItemFlags ShellFileList::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
    if (index.isValid() && index.column() == NameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ShellFileList::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole ||
        index.row() >= entries.size())
        return false;
    const int from = index.row();
    const QString name = value.toString();
    if (name == entries[from].name)
        return true;
    QString target;
    if (!renameFromEditor(this, entries[from].path, name, target))
        return false;
    entries[from].name = name;
    entries[from].path = target;
    Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    // Where the new name belongs among the others.
    int to = 0;
    for (qsizetype row = 0; row < entries.size(); ++row)
        if (row != from && entryBefore(entries[row], entries[from]))
            ++to;
    if (to != from && beginMoveRows({}, from, from, {}, to > from ? to + 1 : to)) {
        entries.move(from, to);
        endMoveRows();
    }
    // A listing on its way still has the old name: it is asked for again.
    if (request) {
        request = 0;
        stale = false;
        read();
    }
    return true;
}
