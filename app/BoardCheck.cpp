// The check of the board's glyph files, in a window beside the board.
#include "app/BoardExtras.h"

#include "app/GlyphMark.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "dialogs/GlyphCheckWindow.h"
#include "widgets/Guarded.h"

void BoardExtras::showCheck() {
    if (!glyphCheck) {
        glyphCheck = new TGlyphCheckWindow(fm);
        connect(glyphCheck, &TGlyphCheckWindow::glyphChosen, this,
                guardedSlot(this, &BoardExtras::markGlyph));
    }
    glyphCheck->open();
    checkBoard();
}

void BoardExtras::checkBoard() {
    // The files of the board on show, as its buttons were read.
    const BoardFiles &shown = fm->shownFiles();
    glyphCheck->check(shown.folder, shown.names, shown.rawNames);
}

void BoardExtras::markGlyph(const QString &name) {
    ButtonBoard *board = fm->boardWidget();
    const qsizetype n = fm->filesOf(board).names.indexOf(name);
    const GraphicSpeedButton *button = board && n >= 0 ? board->button(n) : nullptr;
    if (!button || !button->host()) {
        // The board ends at a file it cannot read, or was read without this one.
        glyphCheck->notOnBoard(name);
        return;
    }
    fm->revealFile(name);
    new GlyphMark(*button);
}
