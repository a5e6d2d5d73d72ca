#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

class BoardBusy;
class GlyphReads;
class QWidget;
class TfmMain;

// The board's build under way. Its glyph files are read off the user-interface thread, and
// the window places their buttons in list order as they come in, a slice at a time, so that
// the window keeps answering however many there are. The new board takes the old one's place
// once it is complete, or once the build has gone on for a moment and waits for its files;
// from then on it fills in from its top. A build that takes longer shows that the board is being
// read. A new build ends the one under way: nothing more of it is placed, and it shows no error.
class BoardBuild : public QObject {
    Q_OBJECT

public:
    // Whether a file that fails to load shows the error box.
    enum class Errors { Reported, Quiet };

    // How long the old board stays in view at least while the new one is placed out of
    // sight; after that, the new one comes into view when it waits for its files.
    static constexpr std::chrono::milliseconds ShowAfter{150};
    // How long a build may take before the board shows that it is being read.
    static constexpr std::chrono::milliseconds BusyAfter{500};
    // The longest the window places buttons before it answers the user again: short, so
    // that each size of a live resize is taken before the next one comes.
    static constexpr std::chrono::milliseconds Slice{2};

    explicit BoardBuild(TfmMain *fm);

    // Ends the build under way and gives the empty contents, out of sight, that the new
    // build places its buttons on.
    QWidget *begin();
    // Reads names, the files of folder of the buttons in board order (rawNames beside them,
    // as GlyphReads::start takes them), and has the window place a button for each
    // (TfmMain::placeButton) until one fails.
    void start(const QString &folder, const QStringList &names, const QList<QByteArray> &rawNames,
               Errors errors);

    bool isBuilding() const noexcept { return underWay; }
    // The contents the last build placed its buttons on.
    QWidget *contents() const noexcept { return board; }
    GlyphReads *reads() const noexcept { return glyphs; }

Q_SIGNALS:
    // The build has placed its last button, or the button of the file that failed.
    void built();

private:
    void placeSome();
    void schedulePlacing();
    void finish();
    void showBoard();
    void showWhileWaiting();
    void showBusy();

    TfmMain *fm;
    GlyphReads *glyphs;
    BoardBusy *busy;
    QTimer showTimer;
    QTimer busyTimer;
    QTimer placeTimer;
    QElapsedTimer age;
    QWidget *board = nullptr;
    Errors errors = Errors::Reported;
    bool underWay = false;
    bool boardShown = true;
};
