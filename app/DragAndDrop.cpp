#include "app/DragAndDrop.h"

#include "app/BoardController.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/HListBox.h"
#include "shell/FileMimeData.h"
#include "widgets/Guarded.h"

#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>

DragAndDrop::DragAndDrop(QWidget *window, THistoryCombo *field, const BoardController *board)
    : QObject(window)
    , window(window)
    , board(board) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // The field takes drops of its own (text); a folder dropped on it is the window's.
    if (QLineEdit *text = field->lineEdit())
        text->installEventFilter(this);
    connect(board, &BoardController::buildBegun, this, guardedSlot(this, &DragAndDrop::buildBegun));
}

QString DragAndDrop::offeredPath(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

bool DragAndDrop::take(QDropEvent *event) {
    // From this program (a glyph of the board) it would only show the board's folder again.
    if (event->source() || offeredPath(event->mimeData()).isEmpty())
        return false;
    // Never a move: the source would take the folder away.
    const Qt::DropActions offered = event->possibleActions();
    if (offered & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (offered & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

bool DragAndDrop::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    bool handled = true;
    guarded([&] {
        if (!take(drop)) {
            drop->ignore();
            // Over the field, what the window refuses is the field's own drop, as before.
            handled = watched == window;
        } else if (type == QEvent::Drop) {
            dropped(offeredPath(drop->mimeData()));
        }
    });
    return handled;
}

void DragAndDrop::dropped(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return; // gone since the drag began
    Q_EMIT folderDropped(info.isDir() ? path : info.absolutePath());
}

void DragAndDrop::buildBegun(ButtonBoard *built) {
    // One drag signal of each board serves every button.
    connect(built, &ButtonBoard::dragged, this, guardedSlot(this, &DragAndDrop::dragGlyph));
}

void DragAndDrop::dragGlyph(GraphicSpeedButton *button) {
    const BoardController::ButtonFile glyph = board->fileOf(button);
    // A file that failed to load offers its folder only, as its menu does.
    if (!glyph.loaded)
        return;
    // Owned here rather than by the button: a board rebuilt meanwhile cannot take it along.
    auto *drag = new QDrag(this);
    drag->setMimeData(draggedFileData(glyph.file.path, glyph.file.rawPath).release());
    drag->setPixmap(button->host()->picture(button));
    drag->setHotSpot(QPoint(button->geometry().width() / 2, button->geometry().height() / 2));
    const QScopedValueRollback busy(dragging, true);
    // Copied or linked, never moved: the glyph stays where it is.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}
