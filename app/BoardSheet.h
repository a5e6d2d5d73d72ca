#pragma once

#include "glyphs/ReadingThreads.h"

#include <QObject>
#include <QString>

#include <functional>

class BoardBackground;
class BoardController;
class QWidget;
class TScrollBox;

// The board's contact sheet, written to a PNG file the user names, as the board shows its
// glyphs: on its background, in its style, palette and font.
class BoardSheet : public QObject {
    Q_OBJECT

public:
    // Asks for the file the board's contact sheet of count glyphs is written to, beginning in
    // the board's folder: the file, or empty for none.
    using SheetFileQuestion =
        std::function<QString(QWidget *parent, const QString &folder, qsizetype count)>;

    // window: the main window, over which the question is asked; board: where the board is
    // shown, background around its buttons, controller its files, which are read on threads.
    BoardSheet(QWidget *window, TScrollBox *board, const BoardBackground *background,
               const BoardController *controller, ReadingThreads threads);

    // In place of the save dialog (SheetFileDialog::ask), which a test need not answer.
    void setSheetFileQuestion(SheetFileQuestion ask) { askSheetFile = std::move(ask); }

    // Asks for a PNG file and writes the contact sheet of the board on show to it.
    void exportSheet();

private:
    QWidget *window;
    TScrollBox *board;
    const BoardBackground *background;
    const BoardController *controller;
    ReadingThreads threads;
    SheetFileQuestion askSheetFile; // empty: the save dialog
};
