#include "app/BoardSheet.h"

#include "app/BoardBackground.h"
#include "app/BoardController.h"
#include "app/SheetExport.h"
#include "dialogs/SheetFileDialog.h"
#include "errors/Error.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <utility>

BoardSheet::BoardSheet(QWidget *window, TScrollBox *board, const BoardBackground *background,
                       const BoardController *controller, ReadingThreads threads)
    : QObject(window)
    , window(window)
    , board(board)
    , background(background)
    , controller(controller)
    , threads(std::move(threads)) {}

void BoardSheet::exportSheet() {
    // The files of the board on show, as they are now: the board may be read anew while the
    // dialog is open.
    const GlyphFiles shown = controller->shownFiles();
    const QString out = askSheetFile ? askSheetFile(window, shown.folder(), shown.size())
                                     : SheetFileDialog::ask(window, shown.folder(), shown.size());
    if (out.isEmpty())
        return;
    // The board's scroll box lives as long as the window, whatever builds come meanwhile; its
    // style, palette and font are the buttons'.
    const QPalette palette = board->palette();
    const BoardBackground::Kind kind = background->kind();
    const QColor text = kind == BoardBackground::Kind::Dark ? QColor(Qt::white)
                                                            : palette.color(QPalette::WindowText);
    auto *writing = new SheetExport(board, threads, this);
    connect(writing, &SheetExport::finished, this, [writing](const QString &error) {
        guarded([&] {
            writing->deleteLater();
            if (!error.isEmpty())
                throw Error(error);
        });
    });
    writing->start(shown, out, BoardBackground::brushOf(kind, palette), text);
}
