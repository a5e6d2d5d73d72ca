#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class BoardController;
class DragAndDrop;
class QuietFolderWatcher;
class THistoryCombo;

// Following the folder: while it is on, the folder the window looks in is watched, and once
// it has changed and been quiet for a moment the board is to be read again (changed()). The
// watch moves along with the folder field's text and with each board shown.
class FolderFollow : public QObject {
    Q_OBJECT

public:
    // How long the folder must have been quiet after a change before the board follows it,
    // and how long at most a change waits while others keep coming: the board is built anew
    // within a second or two of a change also while a program saves again and again.
    static constexpr std::chrono::milliseconds FollowQuiet{300};
    static constexpr std::chrono::milliseconds FollowLongest{1000};

    // glyphDir: the window's glyph folder, whose folder is watched, and which outlives this;
    // field: the folder field; board: the boards and their builds; drags: the board's
    // dragging. Follows nothing until setFollowing().
    FolderFollow(const QString &glyphDir, THistoryCombo *field, const BoardController *board,
                 const DragAndDrop *drags, QObject *parent);

    bool following() const noexcept { return follow; }
    void setFollowing(bool on);
    // The folder being followed; empty when following is off.
    QString followedFolder() const;

Q_SIGNALS:
    // The folder's watch is in place: its changes are followed from now on.
    void followingFolder();
    // The folder followed has changed and the board may be read again now, quietly: no box
    // for a file that fails to load (one being written, say), which would take the focus
    // from the program the user works in.
    void changed();

private:
    void followFolder();
    void refresh();

    const QString &glyphDir;
    const BoardController *board;
    const DragAndDrop *drags;
    QuietFolderWatcher *follower;
    bool follow = false;
};
