#include "widgets/BitBtn.h"

#include "graphics/TransparentKey.h"

#include <QKeyEvent>
#include <QPixmap>

TBitBtn::TBitBtn(QWidget *parent)
    : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setDefault(false);
}

void TBitBtn::setGlyph(const QImage &glyph) {
    const QImage picture = transparentByCorner(glyph);
    setIcon(QIcon(QPixmap::fromImage(picture)));
    setIconSize(picture.size());
}

void TBitBtn::keyPressEvent(QKeyEvent *event) {
    // Outside a dialog a push button answers only Space; a bitmap button answers Enter too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
