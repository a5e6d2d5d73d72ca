#include "app/BoardBuild.h"

#include "app/BoardBusy.h"
#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "glyphs/GlyphReads.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <QElapsedTimer>

#include <utility>

BoardBuild::BoardBuild(TScrollBox *board, ReadingThreads threads, QObject *parent)
    : QObject(parent)
    , scrollBox(board)
    , glyphs(new GlyphReads(std::move(threads), this))
    , busy(new BoardBusy(board)) {
    showTimer.setSingleShot(true);
    showTimer.setInterval(ShowAfter);
    busyTimer.setSingleShot(true);
    busyTimer.setInterval(BusyAfter);
    // What the buttons keep of their files is made where the files are read.
    glyphs->setStripFace(QSize(ButtonBoard::ButtonSize, ButtonBoard::ButtonSize));
    placeTimer.setSingleShot(true);
    placeTimer.setInterval(0);
    connect(&showTimer, &QTimer::timeout, this, guardedSlot(this, &BoardBuild::showWhileWaiting));
    connect(&busyTimer, &QTimer::timeout, this, guardedSlot(this, &BoardBuild::showBusy));
    connect(&placeTimer, &QTimer::timeout, this, guardedSlot(this, &BoardBuild::placeSome));
    connect(glyphs, &GlyphReads::filesRead, this, guardedSlot(this, &BoardBuild::schedulePlacing));
}

QWidget *BoardBuild::begin() {
    glyphs->stop();
    underWay = false;
    showTimer.stop();
    placeTimer.stop();
    board = scrollBox->newContents();
    // What an ended build placed out of sight goes with it.
    const QObjectList placed = board->children();
    qDeleteAll(placed);
    return board;
}

void BoardBuild::start(ButtonBoard *on, const GlyphFiles &files, Errors errorsShown) {
    buttons = on;
    errors = errorsShown;
    underWay = true;
    boardShown = false;
    glyphs->start(files);
    if (files.isEmpty()) {
        finish();
        return;
    }
    // A file system that answers at once builds the board before the old one goes; one
    // that takes its time shows the new board filling in. A build that follows the folder
    // leaves the old board in view until the new one is complete, so that a folder being
    // written to does not empty the board again and again.
    if (errors == Errors::Reported) {
        age.start();
        showTimer.start(ShowAfter);
    }
    // A new build while the board is shown as being read goes on showing it.
    if (busy->isShown())
        busy->show(files.size());
    else
        busyTimer.start();
}

void BoardBuild::placeSome() {
    if (!underWay)
        return;
    QElapsedTimer slice;
    slice.start();
    GlyphRead read;
    bool more = false;
    for (;;) {
        if (slice.elapsed() >= Slice.count()) {
            more = true;
            break;
        }
        const qsizetype n = glyphs->handedOver();
        if (!glyphs->takeNext(read))
            break;
        place(n, read);
        if (read.failed) {
            finish();
            if (errors == Errors::Reported)
                Q_EMIT fileFailed(read.error);
            return;
        }
    }
    if (glyphs->handedOver() == glyphs->count()) {
        finish();
        return;
    }
    busy->setDone(glyphs->handedOver());
    if (more)
        schedulePlacing();
    else
        showWhileWaiting();
}

void BoardBuild::place(qsizetype n, GlyphRead &read) {
    // A file that failed to load leaves its button blank, without hint and tag.
    GraphicSpeedButton *button = buttons->place(n, !read.failed);
    Q_EMIT placed(n, button);
    if (read.failed)
        return;
    // The strip was made on the reading threads.
    const QSize glyph = read.strip.size();
    button->setStrip(std::move(read.strip));
    // An empty bitmap has no strip to count; it keeps one image.
    if (glyph.height() > 0)
        button->setNumGlyphs(glyph.width() / glyph.height());
    const int columns = buttons->columns();
    button->setTag(JoinWords(quint16(n % columns), quint16(n / columns)));
}

void BoardBuild::schedulePlacing() {
    // After what the window has to do meanwhile: input, painting, a new build. On a timer,
    // not by a queued call: while queued calls follow one another without a pause, the
    // event loop leaves the window system's events waiting, the sizes of a live resize among
    // them, until the reads fall behind.
    if (underWay && !placeTimer.isActive())
        placeTimer.start();
}

void BoardBuild::finish() {
    underWay = false;
    showTimer.stop();
    busyTimer.stop();
    // A board in view before it was complete took its buttons one slice at a time; its
    // range takes the last ones now, so that it scrolls to them at once.
    if (boardShown)
        scrollBox->updateRange();
    showBoard();
    busy->hide();
    Q_EMIT built();
}

void BoardBuild::showBoard() {
    if (std::exchange(boardShown, true))
        return;
    scrollBox->showNewContents();
}

void BoardBuild::showWhileWaiting() {
    // Only a board that waits for its files comes into view before it is complete: one
    // whose files are in already is placed out of sight to its end, and shown at once.
    if (!underWay || placeTimer.isActive() || errors != Errors::Reported)
        return;
    // Too soon, from a batch that came in early or from the timer, which may come a little
    // early itself: the timer comes again for the rest, since the files waited for may
    // never come.
    if (const qint64 left = ShowAfter.count() - age.elapsed(); left > 0) {
        showTimer.start(std::chrono::milliseconds(left));
        return;
    }
    showBoard();
}

void BoardBuild::showBusy() {
    if (underWay)
        busy->show(glyphs->count());
    busy->setDone(glyphs->handedOver());
}
