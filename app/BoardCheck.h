#pragma once

#include "glyphs/ReadingThreads.h"

#include <QObject>
#include <QString>

class BoardController;
class GlyphFiles;
class QWidget;
class TGlyphCheckWindow;

// The check of the board's glyph files, in a tool window beside the board, made when the
// check is first asked for. While it is open, each board of other files is checked anew, and
// so is a board read again (recheckNextBoard()). A finding chosen in it scrolls the board to
// its glyph and marks it for a moment.
class BoardCheck : public QObject {
    Q_OBJECT

public:
    // window: the main window; board: the boards, whose files are read on threads.
    BoardCheck(QWidget *window, BoardController *board, ReadingThreads threads);

    // Opens the check's window, and checks the files of the board on show.
    void showCheck();
    // The board shown next is checked even if its files are those of the board on show: the
    // folder is being read again.
    void recheckNextBoard() { checkDue = true; }

private:
    void boardShown(const GlyphFiles &shown, const GlyphFiles &before);
    void checkBoard();
    // Scrolls the board to the button of the file name and marks it for a moment.
    void markGlyph(const QString &name);

    QWidget *window;
    BoardController *board;
    ReadingThreads threads;
    TGlyphCheckWindow *glyphCheck = nullptr;
    bool checkDue = false;
};
