#pragma once

#include "glyphs/GlyphFiles.h"

#include <QObject>

#include <memory>

class BoardController;
class PixelBudget;
class QWidget;
class TGlyphLoupe;

// The loupe beside the board: one tool window of the main window's, made when a glyph is
// first shown in it, which reads its file again with each board shown while it is open.
class BoardLoupe : public QObject {
    Q_OBJECT

public:
    // window: the main window; budget: the pixel budget of the program's reads of glyphs.
    BoardLoupe(QWidget *window, std::shared_ptr<PixelBudget> budget, const BoardController *board);

    void show(const GlyphFile &file);

private:
    void reload();

    QWidget *window;
    std::shared_ptr<PixelBudget> budget;
    TGlyphLoupe *glyphLoupe = nullptr;
};
