#include "app/BoardBusy.h"

#include "widgets/ScrollBox.h"

#include <QEvent>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {

// A progress bar counts in int; a folder may hold more files than that.
int clampedCount(qsizetype n) {
    return int(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
}

} // namespace

BoardBusy::BoardBusy(TScrollBox *board)
    : QObject(board)
    , board(board)
    , bar(new QProgressBar(board)) {
    bar->setObjectName(QStringLiteral("boardProgress"));
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    // Over the view, not on the contents: it stays at the top while the board scrolls.
    board->viewport()->installEventFilter(this);
}

void BoardBusy::show(qsizetype total) {
    bar->setRange(0, clampedCount(total));
    bar->setValue(0);
    fitBar();
    bar->raise();
    bar->show();
    board->viewport()->setCursor(Qt::BusyCursor);
    shown = true;
}

void BoardBusy::setDone(qsizetype done) {
    if (shown)
        bar->setValue(clampedCount(done));
}

void BoardBusy::hide() {
    if (!shown)
        return;
    shown = false;
    bar->hide();
    board->viewport()->unsetCursor();
}

void BoardBusy::fitBar() {
    const QRect view = board->viewport()->geometry();
    bar->setGeometry(view.x(), view.y(), view.width(), BarHeight);
}

bool BoardBusy::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize && watched == board->viewport() && shown)
        fitBar();
    return QObject::eventFilter(watched, event);
}
