#pragma once

#include "shell/BackgroundJobs.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

class FolderWatcher;

// One object of a folder, as the file list shows it.
struct ShellFileEntry {
    QString name;
    QString path;
    qint64 size = 0;
    QDateTime modified;
    QString mimeType; // by the name alone: the file is not opened to tell its type
    QString typeText;
    bool regular = false; // a regular file (not a pipe, device or dangling link)
};

// The non-folder objects of one folder, hidden ones included, for the file list: name, size,
// type and date, sorted by name. The folder is read off the user-interface thread, only while
// the list is shown, and read again when it changes.
class ShellFileList : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ShellFileList(QObject *parent = nullptr);
    ~ShellFileList() override;

    const QString &folder() const noexcept { return shownFolder; }
    // Lists folder's objects; empty text lists none.
    void setFolder(const QString &folder);
    // Whether the list is on screen: a list that is not shown is neither read nor watched.
    void setShown(bool shown);
    // Reads the folder again.
    void refresh();
    bool isReading() const noexcept { return request != 0; }

    // A regular file, which can be opened with its program; empty for other objects.
    QString openablePath(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Renames the object; a refusal is reported once the editor has closed.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void read();
    void listed(quint64 answered, const QList<ShellFileEntry> &fresh);
    void watchFolder(bool watch);
    void onFolderChanged(const QString &changed);
    QIcon iconFor(const QString &mimeType) const;

    QString shownFolder;
    bool shown = false;
    bool watched = false;
    bool stale = false;
    quint64 request = 0;
    quint64 lastRequest = 0;
    QList<ShellFileEntry> entries;
    FolderWatcher *watcher;
    QFileIconProvider icons;
    mutable QHash<QString, QIcon> iconCache;
    BackgroundJobs jobs{this};
};
