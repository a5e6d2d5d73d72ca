#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class FolderWatcher;

// Tells when one folder has changed and has then been quiet for a while, so that a burst of
// changes (a program saving a file in several steps, a tool writing many files) is told once,
// after its last change. The watch is put in place off the user-interface thread.
class QuietFolderWatcher : public QObject {
    Q_OBJECT

public:
    explicit QuietFolderWatcher(std::chrono::milliseconds quiet, QObject *parent = nullptr);

    // The folder watched from now on, in place of the one before; empty text for none.
    void watch(const QString &folder);
    const QString &folder() const noexcept { return watched; }
    // Tells settled() once more after another quiet while, as if the folder had just changed.
    void postpone();
    // Nothing is due: no change on its way and no quiet while running.
    bool isQuiet() const;

Q_SIGNALS:
    // The watch of the folder is in place: changes from now on are told.
    void watching();
    // The folder changed, and nothing more has changed in it for the quiet while.
    void settled();

private:
    FolderWatcher *watcher;
    QTimer quietTimer;
    QString watched;
};
