#pragma once

#include "glyphs/GlyphFiles.h"
#include "glyphs/ReadingThreads.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class BoardBusy;
class ButtonBoard;
struct GlyphRead;
class GlyphReads;
class GraphicSpeedButton;
class QWidget;
class TScrollBox;

// The board's build under way. Its glyph files are read off the user-interface thread, and
// their buttons are placed in list order as they come in, a slice at a time, so that the
// window keeps answering however many there are. The new board takes the old one's place
// once it is complete, or once the build has gone on for a moment and waits for its files;
// from then on it fills in from its top. A build that takes longer shows that the board is being
// read. A new build ends the one under way: nothing more of it is placed, and it shows no error.
class BoardBuild : public QObject {
    Q_OBJECT

public:
    // Whether a file that fails to load is reported (fileFailed()).
    enum class Errors { Reported, Quiet };

    // How long the old board stays in view at least while the new one is placed out of
    // sight; after that, the new one comes into view when it waits for its files.
    static constexpr std::chrono::milliseconds ShowAfter{150};
    // How long a build may take before the board shows that it is being read.
    static constexpr std::chrono::milliseconds BusyAfter{500};
    // The longest the window places buttons before it answers the user again: short, so
    // that each size of a live resize is taken before the next one comes.
    static constexpr std::chrono::milliseconds Slice{2};

    // Builds the boards of board, reading their files on threads.
    BoardBuild(TScrollBox *board, ReadingThreads threads, QObject *parent);

    // Ends the build under way and gives the empty contents, out of sight, that the new
    // build places its buttons on.
    QWidget *begin();
    // Reads files, those of the buttons of board (on the contents begin() gave) in cell
    // order, and places a button for each until one fails.
    void start(ButtonBoard *board, const GlyphFiles &files, Errors errors);

    bool isBuilding() const noexcept { return underWay; }
    GlyphReads *reads() const noexcept { return glyphs; }

Q_SIGNALS:
    // Button n has been placed for its file, still up, enabled and in no group, and blank;
    // its picture, number of images and tag follow once this has been told, unless its file
    // failed to load.
    void placed(qsizetype n, GraphicSpeedButton *button);
    // The build has placed its last button, or the button of the file that failed.
    void built();
    // A build whose errors are reported has ended at a file that failed to load; error is
    // the loader's message. Told after built().
    void fileFailed(const QString &error);

private:
    void placeSome();
    void place(qsizetype n, GlyphRead &read);
    void schedulePlacing();
    void finish();
    void showBoard();
    void showWhileWaiting();
    void showBusy();

    TScrollBox *scrollBox;
    GlyphReads *glyphs;
    BoardBusy *busy;
    QTimer showTimer;
    QTimer busyTimer;
    QTimer placeTimer;
    QElapsedTimer age;
    QWidget *board = nullptr;
    ButtonBoard *buttons = nullptr; // the board being built, on board
    Errors errors = Errors::Reported;
    bool underWay = false;
    bool boardShown = true;
};
