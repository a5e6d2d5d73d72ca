/*
 * Takes over the folder and file given at startup, and scrolls the board to a named file's button.
 */
#include "app/MosaikonMain.h"

#include "controls/GraphicSpeedButton.h"
#include "widgets/ScrollBox.h"

void TfmMain::startOn(const QString &dir, const QString &file) {
    adoptFolder(dir);
    startFile = file;
}

void TfmMain::revealFile(const QString &name) {
    const qsizetype n = name.isEmpty() ? -1 : FileList.indexOf(name);
    if (n < 0 || ColCount <= 0)
        return;
    // The board fills row by row: with 4 columns, n = 9 is column 1, row 2.
    const GraphicSpeedButton *button = ButtonGrid[n % ColCount][n / ColCount];
    if (!button)
        return;
    // The whole button, with the board's margin of 5 pixels around it.
    const QRect cell = button->geometry();
    sbxGlyphs->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 5,
                             cell.height() / 2 + 5);
}
