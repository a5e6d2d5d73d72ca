#include "app/BoardController.h"

#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "glyphs/GlyphScan.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <utility>

namespace {

// Blanks and control characters off the end. Those at the start are kept: a file name
// may begin with them, and the path must name that file.
QString trimmedEnd(const QString &s) {
    qsizetype to = s.size();
    while (to > 0 && s.at(to - 1).unicode() <= u' ')
        --to;
    return s.left(to);
}

} // namespace

BoardController::BoardController(TScrollBox *board, ReadingThreads threads, QObject *parent)
    : QObject(parent)
    , scrollBox(board)
    , builder(new BoardBuild(board, std::move(threads), this)) {
    // Told on as the build tells them.
    connect(builder, &BoardBuild::placed, this, guardedSlot(this, &BoardController::buttonPlaced));
    connect(builder, &BoardBuild::built, this, guardedSlot(this, &BoardController::boardBuilt));
    connect(builder, &BoardBuild::fileFailed, this,
            guardedSlot(this, &BoardController::fileFailed));
    connect(board, &TScrollBox::newContentsShown, this, guardedSlot(this, &BoardController::shown));
}

void BoardController::scan(const QString &dir, ScanDone done) {
    const quint64 ticket = ++scanTicket;
    scanPending = true;
    scans.run([dir] { return scanGlyphFiles(dir); },
              [this, ticket, done = std::move(done)](const GlyphScan &found) {
                  // A newer scan took this one's place.
                  if (ticket != scanTicket)
                      return;
                  scanPending = false;
                  guarded([&] {
                      if (!found.files.isEmpty())
                          FileList = found.files;
                      done(!found.files.isEmpty());
                  });
              });
}

QWidget *BoardController::beginBuild() {
    return builder->begin();
}

void BoardController::build(ButtonBoard *board, qsizetype count, BoardBuild::Errors errors) {
    glyphBoard = board;
    buildFiles = FileList;
    Q_EMIT buildBegun(board);
    builder->start(board, FileList.first(count), errors);
}

ButtonBoard *BoardController::board() const noexcept {
    return glyphBoard;
}

const GlyphFiles &BoardController::filesOf(const ButtonBoard *board) const {
    return board && board == glyphBoard ? buildFiles : filesShown;
}

void BoardController::shown() {
    const GlyphFiles before = std::exchange(filesShown, buildFiles);
    Q_EMIT boardShown(filesShown, before);
}

BoardController::ButtonFile BoardController::fileOf(const GraphicSpeedButton *button) const {
    // A button's cell is the index of its file in the list its board was built from.
    const ButtonBoard *board = button->host();
    const qsizetype n = board ? board->indexOf(button) : -1;
    const GlyphFiles &files = filesOf(board);
    if (n < 0 || n >= files.size())
        return {};
    return {files.file(n), board->isLoaded(n)};
}

QString BoardController::clickPath(const GraphicSpeedButton *button) const {
    // What is copied is text: for a name that is not valid UTF-8, the name as shown, with
    // U+FFFD for the bytes that are not (no text names those bytes). Copying the file itself,
    // from its menu, gives its real name.
    // The hint is "name (images)"; a name may hold "(" itself.
    const QString hint = button->toolTip();
    const qsizetype open = hint.lastIndexOf(u'(');
    return FileList.folder() + trimmedEnd(open >= 0 ? hint.left(open) : hint);
}

void BoardController::revealFile(const QString &name) {
    const qsizetype n = name.isEmpty() ? -1 : FileList.indexOf(name);
    const GraphicSpeedButton *button = n >= 0 && glyphBoard ? glyphBoard->button(n) : nullptr;
    if (!button)
        return;
    // The whole button, with the board's margin of 5 pixels around it.
    const QRect cell = button->geometry();
    scrollBox->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 5,
                             cell.height() / 2 + 5);
}
