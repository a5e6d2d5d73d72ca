#include "platform/BitBtn.h"

#include <QKeyEvent>
#include <QPixmap>

QImage transparentByCorner(const QImage &image) {
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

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
