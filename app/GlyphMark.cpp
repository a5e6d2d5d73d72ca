#include "app/GlyphMark.h"

#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"

#include <QPainter>
#include <QTimer>

GlyphMark::GlyphMark(const GraphicSpeedButton &button)
    : QWidget(button.host()) {
    setObjectName(QStringLiteral("glyphMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(button.geometry().adjusted(-Width, -Width, Width, Width));
    QTimer::singleShot(Shown, this, &QObject::deleteLater);
    show();
    raise();
}

void GlyphMark::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect r = rect();
    // Only the frame: the button inside stays as it is drawn.
    painter.fillRect(r.x(), r.y(), r.width(), Width, colour);
    painter.fillRect(r.x(), r.bottom() - Width + 1, r.width(), Width, colour);
    painter.fillRect(r.x(), r.y(), Width, r.height(), colour);
    painter.fillRect(r.right() - Width + 1, r.y(), Width, r.height(), colour);
}
