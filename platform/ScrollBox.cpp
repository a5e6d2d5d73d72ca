#include "platform/ScrollBox.h"

#include <QChildEvent>
#include <QScrollBar>
#include <QTimer>

TScrollBox::TScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , box(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setTracking(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    setWidget(box); // the scroll area owns box from here on
    updateRange();
}

void TScrollBox::updateRange() {
    rangePending = false;
    int right = 0;
    int bottom = 0;
    const auto children = box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *w : children) {
        if (w->isHidden())
            continue;
        right = qMax(right, w->x() + w->width());
        bottom = qMax(bottom, w->y() + w->height());
    }
    const QSize view = maximumViewportSize();
    const QSize want(qMax(right, 1), qMax(bottom, 1));
    // Fill the view's width unless the controls reach further; then the range follows them.
    int width = want.width();
    int height = want.height();
    const bool needV = height > view.height();
    const int viewWidth = view.width() - (needV ? verticalScrollBar()->sizeHint().width() : 0);
    width = qMax(width, viewWidth);
    height =
        qMax(height, view.height() -
                         (width > view.width() ? horizontalScrollBar()->sizeHint().height() : 0));
    box->resize(width, qMax(height, 1));
}

void TScrollBox::scheduleRange() {
    if (rangePending)
        return;
    rangePending = true;
    QTimer::singleShot(0, this, [this] {
        if (rangePending)
            updateRange();
    });
}

bool TScrollBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box) {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            scheduleRange();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
               event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        scheduleRange();
    }
    if (event->type() == QEvent::ChildAdded && watched == box) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    updateRange();
}
