#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class FolderWatcher;

// Tells when one folder has changed and has then been quiet for a while, so that a burst of
// changes (a program saving a file in several steps, a tool writing many files) is told once,
// after its last change. Changes that go on without such a pause (a program saving every
// moment) are told at the latest the longest while after the first of them that has not been
// told. The watch is put in place off the user-interface thread.
class QuietFolderWatcher : public QObject {
    Q_OBJECT

public:
    QuietFolderWatcher(std::chrono::milliseconds quiet, std::chrono::milliseconds longest,
                       QObject *parent = nullptr);

    // The folder watched from now on, in place of the one before; empty text for none.
    void watch(const QString &folder);
    const QString &folder() const noexcept { return watched; }
    // Tells due() once more after another quiet while, as if the folder had just changed.
    void postpone();
    // Nothing is due: no change on its way and no quiet while running.
    bool isQuiet() const;

Q_SIGNALS:
    // The watch of the folder is in place: changes from now on are told.
    void watching();
    // The folder changed, and it has been quiet since for the quiet while, or it has gone on
    // changing for the longest while.
    void due();

private:
    void tell();

    FolderWatcher *watcher;
    QTimer quietTimer;
    QTimer longestTimer;
    QString watched;
};
