#include "app/BoardCheck.h"

#include "app/BoardController.h"
#include "app/GlyphMark.h"
#include "controls/ButtonBoard.h"
#include "dialogs/GlyphCheckWindow.h"
#include "widgets/Guarded.h"

#include <utility>

BoardCheck::BoardCheck(QWidget *window, BoardController *board, ReadingThreads threads)
    : QObject(window)
    , window(window)
    , board(board)
    , threads(std::move(threads)) {
    connect(board, &BoardController::boardShown, this, guardedSlot(this, &BoardCheck::boardShown));
}

void BoardCheck::showCheck() {
    if (!glyphCheck) {
        glyphCheck = new TGlyphCheckWindow(threads, window);
        connect(glyphCheck, &TGlyphCheckWindow::glyphChosen, this,
                guardedSlot(this, &BoardCheck::markGlyph));
    }
    glyphCheck->open();
    checkBoard();
}

void BoardCheck::boardShown(const GlyphFiles &shown, const GlyphFiles &before) {
    // A board of other files (another folder, say) is checked anew too.
    const bool otherFiles = before.folder() != shown.folder() || before.names() != shown.names();
    if ((std::exchange(checkDue, false) || otherFiles) && glyphCheck && glyphCheck->isVisible())
        checkBoard();
}

void BoardCheck::checkBoard() {
    // The files of the board on show, as its buttons were read.
    glyphCheck->check(board->shownFiles());
}

void BoardCheck::markGlyph(const QString &name) {
    ButtonBoard *shown = board->board();
    const qsizetype n = board->filesOf(shown).indexOf(name);
    const GraphicSpeedButton *button = shown && n >= 0 ? shown->button(n) : nullptr;
    if (!button || !button->host()) {
        // The board ends at a file it cannot read, or was read without this one.
        glyphCheck->notOnBoard(name);
        return;
    }
    board->revealFile(name);
    new GlyphMark(*button);
}
