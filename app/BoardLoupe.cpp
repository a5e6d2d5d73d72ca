/*
 * Makes the loupe window when the first glyph is shown, reuses it for later ones, and reloads it
 * whenever the controller reports a new board.
 */
#include "app/BoardLoupe.h"

#include "app/BoardController.h"
#include "dialogs/GlyphLoupe.h"
#include "widgets/Guarded.h"

BoardLoupe::BoardLoupe(QWidget *window, std::shared_ptr<PixelBudget> budget,
                       const BoardController *board)
    : QObject(window)
    , window(window)
    , budget(std::move(budget)) {
    connect(board, &BoardController::boardShown, this, guardedSlot(this, &BoardLoupe::reload));
}

void BoardLoupe::show(const GlyphFile &file) {
    if (!glyphLoupe)
        glyphLoupe = new TGlyphLoupe(budget, window);
    glyphLoupe->showFile(file);
}

void BoardLoupe::reload() {
    // Null until the first show(), so boards shown before that do nothing here.
    if (glyphLoupe && glyphLoupe->isVisible())
        glyphLoupe->reload();
}
