// The board's contact sheet, written to a PNG file the user names.
#include "app/BoardExtras.h"

#include "app/MosaikonMain.h"
#include "app/SheetExport.h"
#include "dialogs/SheetFileDialog.h"
#include "errors/Error.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

void BoardExtras::exportSheet() {
    // The files of the board on show, as they are now: the board may be read anew while the
    // dialog is open.
    const BoardFiles shown = fm->shownFiles();
    const QString out = askSheetFile ? askSheetFile(fm, shown.folder, shown.names.size())
                                     : SheetFileDialog::ask(fm, shown.folder, shown.names.size());
    if (out.isEmpty())
        return;
    // The board's scroll box lives as long as the window, whatever builds come meanwhile; its
    // style, palette and font are the buttons'.
    const QPalette palette = fm->scrollBox()->palette();
    const QColor text = background() == BoardBackground::Kind::Dark
                            ? QColor(Qt::white)
                            : palette.color(QPalette::WindowText);
    auto *writing = new SheetExport(fm->scrollBox(), this);
    connect(writing, &SheetExport::finished, this, [writing](const QString &error) {
        guarded([&] {
            writing->deleteLater();
            if (!error.isEmpty())
                throw Error(error);
        });
    });
    writing->start(shown.folder, shown.names, out, BoardBackground::brushOf(background(), palette),
                   text, shown.rawNames);
}
