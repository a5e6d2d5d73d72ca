#include "widgets/ControlLayout.h"

#include <QWidget>
#include <QWidgetItem>

TControlLayout::TControlLayout(QWidget *parent, QSize designedSize)
    : QLayout(parent)
    , designed(designedSize) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

TControlLayout::~TControlLayout() {
    for (const Entry &e : std::as_const(entries))
        delete e.item;
}

void TControlLayout::place(QWidget *w, const QRect &rect, Anchors anchors) {
    addChildWidget(w);
    entries.append({new QWidgetItem(w), Align::None, anchors, rect, 0});
    w->setGeometry(rect);
    invalidate();
}

void TControlLayout::align(QWidget *w, Align how, int extent) {
    addChildWidget(w);
    entries.append({new QWidgetItem(w), how, {}, {}, extent});
    invalidate();
}

void TControlLayout::addItem(QLayoutItem *item) {
    entries.append({item, Align::None, Anchors(AnchorLeft | AnchorTop), item->geometry(), 0});
}

QLayoutItem *TControlLayout::itemAt(int index) const {
    return index >= 0 && index < entries.size() ? entries[index].item : nullptr;
}

QLayoutItem *TControlLayout::takeAt(int index) {
    if (index < 0 || index >= entries.size())
        return nullptr;
    return entries.takeAt(index).item;
}

int TControlLayout::count() const {
    return int(entries.size());
}

QSize TControlLayout::sizeHint() const {
    return designed;
}

QSize TControlLayout::minimumSize() const {
    return {0, 0};
}

void TControlLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    QRect rest = contentsRect();
    // Anchors keep distances to the parent's own edges, whatever its frame and margins.
    const QWidget *parent = parentWidget();
    const QSize now = parent ? parent->size() : rect.size();
    const int dw = now.width() - designed.width();
    const int dh = now.height() - designed.height();

    for (const Entry &e : std::as_const(entries)) {
        QRect r;
        switch (e.how) {
        case Align::Top:
            r = QRect(rest.left(), rest.top(), rest.width(), e.extent);
            rest.setTop(rest.top() + e.extent);
            break;
        case Align::Bottom:
            r = QRect(rest.left(), rest.bottom() + 1 - e.extent, rest.width(), e.extent);
            rest.setBottom(rest.bottom() - e.extent);
            break;
        case Align::Left:
            r = QRect(rest.left(), rest.top(), e.extent, rest.height());
            rest.setLeft(rest.left() + e.extent);
            break;
        case Align::Right:
            r = QRect(rest.right() + 1 - e.extent, rest.top(), e.extent, rest.height());
            rest.setRight(rest.right() - e.extent);
            break;
        case Align::Client:
            r = rest;
            break;
        case Align::None: {
            // Designed rectangles are relative to the parent's own origin.
            int left = e.designed.left();
            int width = e.designed.width();
            if (e.anchors & AnchorRight) {
                if (e.anchors & AnchorLeft)
                    width += dw;
                else
                    left += dw;
            }
            int top = e.designed.top();
            int height = e.designed.height();
            if (e.anchors & AnchorBottom) {
                if (e.anchors & AnchorTop)
                    height += dh;
                else
                    top += dh;
            }
            r = QRect(left, top, qMax(0, width), qMax(0, height));
            break;
        }
        }
        // Straight to the widget: a layout item would bend the rectangle to size hints.
        if (QWidget *w = e.item->widget())
            w->setGeometry(r);
        else
            e.item->setGeometry(r);
    }
}
