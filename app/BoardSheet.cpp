// The board's contact sheet, written to a PNG file the user names.
#include "app/BoardExtras.h"

#include "app/MosaikonMain.h"
#include "app/SheetExport.h"
#include "errors/Error.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <QFileDialog>

void BoardExtras::exportSheet() {
    QString out =
        QFileDialog::getSaveFileName(fm, tr("Export sheet"), QString(), tr("PNG pictures (*.png)"));
    if (out.isEmpty())
        return;
    if (!out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        out += QStringLiteral(".png");
    // The board's scroll box lives as long as the window, whatever builds come meanwhile; its
    // style, palette and font are the buttons'.
    const QPalette palette = fm->scrollBox()->palette();
    const QColor text = background() == BoardBackground::Kind::Dark
                            ? QColor(Qt::white)
                            : palette.color(QPalette::WindowText);
    auto *writing = new SheetExport(fm->scrollBox(), this);
    connect(writing, &SheetExport::finished, this, [writing](const QString &error) {
        writing->deleteLater();
        if (!error.isEmpty())
            guarded([&error] { throw Error(error); });
    });
    const BoardFiles &shown = fm->shownFiles();
    writing->start(shown.folder, shown.names, out, BoardBackground::brushOf(background(), palette),
                   text, shown.rawNames);
}
