#include "widgets/ScrollBox.h"

#include "widgets/Guarded.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

TScrollBox::TScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , box(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    // Scrolled by its bars and the wheel only. A pan gesture on the view would send every
    // event of every control on the box through Qt's gesture recognizers, a fifth of the
    // time it takes to make and show the controls.
    viewport()->ungrabGesture(Qt::PanGesture);
    verticalScrollBar()->setTracking(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    setWidget(box); // the scroll area owns box from here on
    updateRange();
}

QWidget *TScrollBox::newContents() {
    if (!pending) {
        // A child of the view from the start, so that its controls take the box's font and
        // palette as they are made, not all over again when it is shown.
        pending = new QWidget(viewport());
        pending->hide();
        pending->setFocusPolicy(Qt::NoFocus);
    }
    return pending;
}

void TScrollBox::showNewContents() {
    if (!pending)
        return;
    QWidget *fresh = std::exchange(pending, nullptr);
    fitToControls(fresh);
    // The keyboard focus on the old contents goes to the new ones, not on along the window's
    // chain to its next control (the one that quits, say): to the control of the same kind
    // (a board to the new board), else to their first Tab stop. The window's focus, not the
    // application's: while another window is active (the window manager's, during a live
    // resize) the focus comes back to the new control.
    QWidget *heir = nullptr;
    if (QWidget *focus = window()->focusWidget(); focus && box->isAncestorOf(focus)) {
        const auto children = fresh->findChildren<QWidget *>();
        const auto takes = [fresh](const QWidget *w) {
            return w->isEnabled() && w->isVisibleTo(fresh);
        };
        auto stop = std::find_if(children.begin(), children.end(), [&](const QWidget *w) {
            return w->metaObject() == focus->metaObject() && takes(w);
        });
        if (stop == children.end())
            stop = std::find_if(children.begin(), children.end(), [&](const QWidget *w) {
                return (w->focusPolicy() & Qt::TabFocus) && takes(w);
            });
        if (stop != children.end()) {
            heir = *stop;
            focus->clearFocus();
        }
    }
    // Hidden first, the old contents go without repainting or re-hovering control by control.
    box->hide();
    box = fresh;
    setWidget(fresh); // deletes the old contents, scrolls to the top, shows the new ones
    fresh->installEventFilter(this);
    rangePending = false;
    if (heir)
        heir->setFocus(Qt::OtherFocusReason);
    Q_EMIT newContentsShown();
}

void TScrollBox::updateRange() {
    rangePending = false;
    fitToControls(box);
}

void TScrollBox::fitToControls(QWidget *contents) {
    int right = 0;
    int bottom = 0;
    const auto children = contents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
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
    contents->resize(width, qMax(height, 1));
}

void TScrollBox::scheduleRange() {
    if (rangePending)
        return;
    rangePending = true;
    QTimer::singleShot(0, this, [this] {
        guarded([this] {
            if (rangePending)
                updateRange();
        });
    });
}

bool TScrollBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        scheduleRange();
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    updateRange();
}
