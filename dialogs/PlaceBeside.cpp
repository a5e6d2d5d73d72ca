#include "dialogs/PlaceBeside.h"

#include "widgets/Form.h"

#include <QWidget>

void placeBesideOwner(QWidget &tool, const QSize &size) {
    const QWidget *owner = tool.parentWidget() ? tool.parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    const QRect beside(frame.topRight() + QPoint(1 + 8, 0), size);
    tool.move(TForm::onScreenRect(beside).topLeft());
}
