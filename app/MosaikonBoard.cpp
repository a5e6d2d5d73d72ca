#include "app/MosaikonMain.h"

#include "app/BoardExtras.h"
#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "glyphs/GlyphReads.h"
#include "glyphs/GlyphScan.h"
#include "graphics/Bitmap.h"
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

// Blanks and control characters off the end. Those at the start are kept: a file name
// may begin with them, and the path must name that file.
QString trimmedEnd(const QString &s) {
    qsizetype to = s.size();
    while (to > 0 && s.at(to - 1).unicode() <= u' ')
        --to;
    return s.left(to);
}

} // namespace

void TfmMain::ScanFolder(const QString &dir, ScanDone done) {
    // A folder taken now is the user's: a late answer about the command line's path is not.
    awaitedStart.clear();
    const quint64 ticket = ++scanTicket;
    scanPending = true;
    scans.run([dir] { return scanGlyphFiles(dir); },
              [this, dir, ticket, done = std::move(done)](const GlyphFiles &found) {
                  // A newer scan took this one's place.
                  if (ticket != scanTicket)
                      return;
                  scanPending = false;
                  guarded([&] {
                      if (!found.names.isEmpty()) {
                          FileList = found.names;
                          rawFileList = found.rawNames;
                          boardFolder = dir;
                      }
                      done(!found.names.isEmpty());
                  });
              });
}

QString TfmMain::scannedFolder() const {
    return scannedFolderOf(GlyphDir);
}

void TfmMain::BuildBoard(BoardBuild::Errors errors) {
    // The keyboard's mark stays on its cell: on the same glyph after a resize.
    const qsizetype mark = glyphBoard ? glyphBoard->focusCell() : -1;
    // The old buttons go with the old contents, whole, once the new ones are shown.
    QWidget *board = build->begin();
    // New buttons are up, enabled and in no group, whatever the toggles show.
    laterButtons = {};

    ColCount = columnsOn(sbxGlyphs->width());
    // A board too narrow for one column stays empty.
    RowCount = ColCount > 0 ? (qint32(FileList.size()) - 1) / ColCount + 1 : 0;
    ButtonGrid = QList<QList<GraphicSpeedButton *>>(ColCount,
                                                    QList<GraphicSpeedButton *>(RowCount, nullptr));

    // One widget for all the board's buttons; one way for their clicks and drags.
    glyphBoard = new ButtonBoard(ColCount, ColCount > 0 ? FileList.size() : 0, board);
    glyphBoard->setFocusCell(mark);
    connect(glyphBoard, &ButtonBoard::clicked, this,
            [this](GraphicSpeedButton *button) { guarded([&] { SpeedButtonClick(button); }); });
    connect(glyphBoard, &ButtonBoard::dragged, extras,
            guardedSlot(extras, &BoardExtras::dragGlyph));

    buildFiles = {boardFolder, FileList, rawFileList};
    // Each button's hint is made from its file's name when it is asked for: a board of many
    // buttons keeps no text for each.
    glyphBoard->setHints([names = FileList](qsizetype n, const GraphicSpeedButton &button) {
        return n < names.size() ? hintFor(names[n], button.numGlyphs()) : QString();
    });
    // The files in board order: row by row, as far as the grid holds them (lists shared
    // with FileList's, not copied, where it holds them all).
    const qsizetype count = std::min(qsizetype(ColCount) * RowCount, FileList.size());
    build->start(boardFolder, FileList.mid(0, count), rawFileList.mid(0, count), errors);
}

ButtonBoard *TfmMain::boardWidget() const {
    return glyphBoard;
}

const BoardFiles &TfmMain::filesOf(const ButtonBoard *board) const {
    return board && board == glyphBoard ? buildFiles : filesShown;
}

void TfmMain::boardShown() {
    const BoardFiles before = std::exchange(filesShown, buildFiles);
    extras->boardShown(before);
}

GraphicSpeedButton *TfmMain::placeButton(qsizetype n, GlyphRead &read) {
    const qint32 k = qint32(n % ColCount);
    const qint32 j = qint32(n / ColCount);
    // A file that failed to load leaves its button blank, without hint and tag.
    GraphicSpeedButton *button = glyphBoard->place(n, !read.failed);
    ButtonGrid[k][j] = button;
    button->setAllowAllUp(true);
    takeToggles(n, button);
    if (read.failed)
        return button;
    // The strip was made on the reading threads (BoardBuild).
    const QSize glyph = read.strip.size();
    button->setStrip(std::move(read.strip));
    // An empty bitmap has no strip to count; it keeps one image.
    if (glyph.height() > 0)
        button->setNumGlyphs(glyph.width() / glyph.height());
    button->setTag(JoinWords(quint16(k), quint16(j)));
    return button;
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

QString TfmMain::clickPath(const GraphicSpeedButton *button) const {
    // What is copied is text: for a name that is not valid UTF-8, the name as shown, with
    // U+FFFD for the bytes that are not (no text names those bytes). Copying the file itself,
    // from its menu, gives its real name.
    // The hint is "name (images)"; a name may hold "(" itself.
    const QString hint = button->toolTip();
    const qsizetype open = hint.lastIndexOf(u'(');
    return boardFolder + trimmedEnd(open >= 0 ? hint.left(open) : hint);
}

void TfmMain::SpeedButtonClick(GraphicSpeedButton *Sender) {
    copyTextToClipboard(clickPath(Sender));
    if (btnGroup->isLatched())
        SelectedTag = Sender->tag();
}
