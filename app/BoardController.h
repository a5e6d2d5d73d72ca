#pragma once

#include "app/BoardBuild.h"
#include "glyphs/GlyphFiles.h"
#include "glyphs/ReadingThreads.h"
#include "shell/BackgroundJobs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ButtonBoard;
class GraphicSpeedButton;
class QWidget;
class TScrollBox;

// The board's files and what is done with them: the scan of a folder, the build of a board
// from what it found, and the files of the board being built and of the board on show. A
// button's file is its cell. What happens is told by signals, so that what the board offers
// beyond its buttons (its menus, dragging and dropping, following the folder, the check, the
// sheet and the loupe) follows the boards without asking the window. The window decides
// when to scan and build, lays the board out and keeps its grid of buttons.
class BoardController : public QObject {
    Q_OBJECT

public:
    // What a scan found: whether the folder holds bitmaps, listed() then listing them.
    using ScanDone = std::function<void(bool found)>;

    // The boards are shown in board, their files read on threads.
    BoardController(TScrollBox *board, ReadingThreads threads, QObject *parent);

    // Lists the bitmaps dir names (dir followed by "*.bmp") off the user-interface thread.
    // Once they are in, listed() takes them when there are any (else it stays as it was) and
    // done(found) runs. A newer scan takes the place of one under way, whose done never runs.
    void scan(const QString &dir, ScanDone done);
    bool isScanning() const noexcept { return scanPending; }
    // The files of the last scan that found any, sorted, in the folder text of that scan;
    // the folder stays when the window goes on to a folder that holds no bitmaps.
    const GlyphFiles &listed() const noexcept { return FileList; }

    // Ends the build under way and gives the empty contents, out of sight, that the next
    // board is to lie on.
    QWidget *beginBuild();
    // Builds board, made on those contents with a cell for each file listed, from the first
    // count of them: their files are read off the user-interface thread and the buttons
    // placed as they come in (buttonPlaced()), until one fails to load.
    void build(ButtonBoard *board, qsizetype count, BoardBuild::Errors errors);
    bool isBuilding() const noexcept { return builder->isBuilding(); }
    // The board being built, or the last one built; none before the first build.
    ButtonBoard *board() const noexcept;

    // The files of board, one this built: the board being built or the one on show (a scan
    // that ends meanwhile may change listed()); and those of the board on show.
    const GlyphFiles &filesOf(const ButtonBoard *board) const;
    const GlyphFiles &shownFiles() const noexcept { return filesShown; }
    // The file of a board button, as its cell gives it (an empty path for none), and whether
    // the button was made from it (false for a blank one).
    struct ButtonFile {
        GlyphFile file;
        bool loaded = false;
    };
    ButtonFile fileOf(const GraphicSpeedButton *button) const;
    // The path a click on a board button copies: the folder of listed() followed by the name
    // in the button's hint.
    QString clickPath(const GraphicSpeedButton *button) const;
    // Scrolls the board so that the button of the file name of listed() is in view, if it
    // has one.
    void revealFile(const QString &name);

Q_SIGNALS:
    // A build has begun: board is the one being built.
    void buildBegun(ButtonBoard *board);
    // The build has placed button n (BoardBuild::placed).
    void buttonPlaced(qsizetype n, GraphicSpeedButton *button);
    // The board being built has come into view in place of the one before: shown are its
    // files, before those of the board it replaced.
    void boardShown(const GlyphFiles &shown, const GlyphFiles &before);
    // A build has placed its last button, or the button of the file that failed.
    void boardBuilt();
    // A build whose errors are reported has ended at a file that failed to load.
    void fileFailed(const QString &error);

private:
    // The tests set the files of a scan before theirs and give the build's reads a loader of
    // their own (tests/support/MainWindowProbe.h).
    friend class MainWindowProbe;

    void shown();

    TScrollBox *scrollBox;
    BoardBuild *builder;
    // The listings of the folder, off the user-interface thread; only the newest is taken.
    BackgroundJobs scans{this};
    quint64 scanTicket = 0;
    bool scanPending = false;
    // The window's FileList: the files the last scan that found any listed.
    GlyphFiles FileList;
    QPointer<ButtonBoard> glyphBoard;
    // The files of the board being built, and of the one on show until the new one replaces
    // it.
    GlyphFiles buildFiles;
    GlyphFiles filesShown;
};
