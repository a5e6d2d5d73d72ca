#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Places the children of a widget the way a form designer does: by pixel, each child
// either aligned to an edge of what is left of the parent (top, bottom, left, right, or
// the whole rest) or placed at a designed rectangle and anchored to some of the parent's
// edges. An anchored edge keeps its designed distance to that edge of the parent; a child
// anchored left and right (or top and bottom) stretches with it.
class TControlLayout : public QLayout {
    Q_OBJECT

public:
    enum class Align { None, Top, Bottom, Left, Right, Client };

    enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
    Q_DECLARE_FLAGS(Anchors, Anchor)

    // designedSize: the parent's size for which the designed rectangles are given.
    TControlLayout(QWidget *parent, QSize designedSize);
    ~TControlLayout() override;

    // Places w at rect (relative to the parent), anchored as given.
    void place(QWidget *w, const QRect &rect, Anchors anchors = Anchors(AnchorLeft | AnchorTop));
    // Aligns w to an edge with the given extent (height for Top/Bottom, width for
    // Left/Right), or to the rest of the parent for Client. Aligned children take the
    // space in the order they were added.
    void align(QWidget *w, Align how, int extent = 0);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        Align how = Align::None;
        Anchors anchors;
        QRect designed;
        int extent = 0;
    };

    QSize designed;
    QList<Entry> entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TControlLayout::Anchors)
