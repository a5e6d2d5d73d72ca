#include "app/FolderDrop.h"

#include "app/MosaikonMain.h"
#include "widgets/Guarded.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

FolderDrop::FolderDrop(TfmMain *fm)
    : QObject(fm)
    , fm(fm) {
    fm->setAcceptDrops(true);
    fm->installEventFilter(this);
    // The field takes drops of its own (text); a folder dropped on it is the window's.
    if (QLineEdit *field = fm->folderField()->lineEdit())
        field->installEventFilter(this);
}

QString FolderDrop::offeredPath(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

bool FolderDrop::take(QDropEvent *event) {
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

bool FolderDrop::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    bool handled = true;
    guarded([&] {
        if (!take(drop)) {
            drop->ignore();
            // Over the field, what the window refuses is the field's own drop, as before.
            handled = watched == fm;
        } else if (type == QEvent::Drop) {
            dropped(offeredPath(drop->mimeData()));
        }
    });
    return handled;
}

void FolderDrop::dropped(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return; // gone since the drag began
    fm->takeChosenFolder(info.isDir() ? path : info.absolutePath(), [fm = fm](bool found) {
        if (found)
            fm->BuildBoard();
    });
}
