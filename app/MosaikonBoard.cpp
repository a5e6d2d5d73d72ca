#include "app/MosaikonMain.h"

#include "app/BoardController.h"
#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "errors/Error.h"
#include "shell/TextClipboard.h"
#include "widgets/Application.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int Pitch = ButtonBoard::Pitch;
constexpr int Margin = ButtonBoard::Margin;

// The columns a board of this width holds (its vertical scroll bar's place included).
int columnsOn(int boardWidth) {
    return (boardWidth - Margin - 15) / Pitch;
}

// The hint of the button of the file name: "name (images)".
QString hintFor(const QString &name, int images) {
    // The number of images is a single digit.
    QString hint;
    hint.reserve(name.size() + 4);
    return hint.append(name).append(u" (").append(QChar(u'0' + images)).append(u')');
}

} // namespace

void TfmMain::ScanFolder(const QString &dir, ScanDone done) {
    // A folder taken now is the user's: a late answer about the command line's path is not.
    awaitedStart.clear();
    controller->scan(dir, std::move(done));
}

void TfmMain::BuildBoard(BoardBuild::Errors errors) {
    // The keyboard's mark stays on its cell: on the same glyph after a resize.
    const ButtonBoard *last = controller->board();
    const qsizetype mark = last ? last->focusCell() : -1;
    // The old buttons go with the old contents, whole, once the new ones are shown.
    QWidget *board = controller->beginBuild();
    // New buttons are up, enabled and in no group, whatever the toggles show.
    laterButtons = {};

    const GlyphFiles &FileList = controller->listed();
    ColCount = columnsOn(sbxGlyphs->width());
    // A board too narrow for one column stays empty.
    RowCount = ColCount > 0 ? (qint32(FileList.size()) - 1) / ColCount + 1 : 0;
    ButtonGrid = QList<QList<GraphicSpeedButton *>>(ColCount,
                                                    QList<GraphicSpeedButton *>(RowCount, nullptr));

    // One widget for all the board's buttons; one way for their clicks.
    auto *glyphBoard = new ButtonBoard(ColCount, ColCount > 0 ? FileList.size() : 0, board);
    glyphBoard->setFocusCell(mark);
    connect(glyphBoard, &ButtonBoard::clicked, this, guardedSlot(this, &TfmMain::SpeedButtonClick));

    // Each button's hint is made from its file's name when it is asked for: a board of many
    // buttons keeps no text for each.
    glyphBoard->setHints([names = FileList.names()](qsizetype n, const GraphicSpeedButton &button) {
        return n < names.size() ? hintFor(names[n], button.numGlyphs()) : QString();
    });
    // Letters typed on the board find a glyph by its file's name.
    glyphBoard->setNames(FileList.names());
    // The files in board order: row by row, as far as the grid holds them.
    const qsizetype count = std::min(qsizetype(ColCount) * RowCount, FileList.size());
    controller->build(glyphBoard, count, errors);
}

void TfmMain::placeButton(qsizetype n, GraphicSpeedButton *button) {
    ButtonGrid[qint32(n % ColCount)][qint32(n / ColCount)] = button;
    button->setAllowAllUp(true);
    takeToggles(n, button);
}

void TfmMain::boardFileFailed(const QString &error) {
    throw Error(error);
}

void TfmMain::FormResize() {
    // The window manager fitting the window into its frame is no change of the user's: a
    // board that has the columns of the new size already stands as it is (nor does a file
    // that failed at start show its box a second time).
    if (fittingToFrame() && columnsOn(sbxGlyphs->width()) == ColCount)
        return;
    // One error box at a time: while one is open, a live resize goes on underneath it, and
    // each size change only marks the board as due; it is built once the box has closed.
    const auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    if (app && app->reporting()) {
        boardDue = true;
        return;
    }
    BuildBoard();
}

void TfmMain::buildDueBoard() {
    // A size change that leaves the columns as they are needs no new board, nor another
    // box: the window manager fitting the window into its frame at start, for one.
    if (std::exchange(boardDue, false) && columnsOn(sbxGlyphs->width()) != ColCount)
        FormResize();
}

void TfmMain::SpeedButtonClick(GraphicSpeedButton *Sender) {
    copyTextToClipboard(controller->clickPath(Sender));
    if (btnGroup->isLatched())
        SelectedTag = Sender->tag();
}
