/*
 * Draws small 16 by 16 pictures in code instead of loading them. Each public function passes a
 * drawing lambda to picture(), which supplies a canvas filled with the key colour and returns the
 * finished image. The functions share only constant colours, so they can be called in any order.
 */
#include "app/ButtonPictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

// No drawing uses this colour, so the pixels that still hold it are those left undrawn.
const QColor key(255, 0, 255);
const QColor black(0, 0, 0);
const QColor grey(128, 128, 128);
const QColor silver(192, 192, 192);
const QColor white(255, 255, 255);
const QColor navy(0, 0, 128);
const QColor yellow(255, 255, 0);
const QColor olive(128, 128, 0);
const QColor green(0, 128, 0);
const QColor maroon(128, 0, 0);

template <typename Draw> QImage picture(Draw draw) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(key);
    QPainter p(&img);
    // Smoothed edges would mix the key colour into the drawing and leave shades that equal
    // neither.
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    return img;
}

// Leaves a black pen and an olive brush set, so callers choose their own before drawing on.
void folder(QPainter &p) {
    p.setPen(black);
    p.setBrush(yellow);
    p.drawRect(1, 4, 12, 9);
    p.setBrush(olive);
    p.drawRect(1, 3, 5, 1);
}

} // namespace

namespace ButtonPictures {

QImage group() {
    return picture([](QPainter &p) {
        p.setPen(black);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 1 ? grey : silver);
            // An outlined rectangle covers one pixel more than its size: the boxes fill columns
            // 1-4, 6-9 and 11-14, with one column between them.
            p.drawRect(1 + i * 5, 5, 3, 5);
        }
        p.setPen(white);
        p.drawLine(1, 5, 3, 5);
        p.drawLine(11, 5, 13, 5);
    });
}

QImage disable() {
    return picture([](QPainter &p) {
        p.setPen(grey);
        p.setBrush(silver);
        p.drawRect(2, 3, 11, 9);
        p.setPen(white);
        p.drawLine(4, 6, 10, 6);
        p.drawLine(4, 9, 8, 9);
        p.setPen(maroon);
        p.drawLine(1, 14, 14, 1);
    });
}

QImage update() {
    return picture([](QPainter &p) {
        p.setPen(QPen(green, 2));
        // Angles count in sixteenths of a degree, counter-clockwise from three o'clock: this arc
        // runs from 30 to 180 degrees, the next from 210 to 360.
        p.drawArc(3, 3, 10, 10, 30 * 16, 150 * 16);
        p.drawArc(3, 3, 10, 10, 210 * 16, 150 * 16);
        // Without this the two-pixel pen would thicken the arrow heads.
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygon({QPoint(11, 1), QPoint(15, 5), QPoint(10, 6)}));
        p.drawPolygon(QPolygon({QPoint(4, 14), QPoint(0, 10), QPoint(5, 9)}));
    });
}

QImage info() {
    return picture([](QPainter &p) {
        p.setPen(navy);
        p.setBrush(navy);
        p.drawEllipse(1, 1, 13, 13);
        p.setPen(white);
        p.setBrush(white);
        p.drawRect(7, 3, 1, 1);
        p.drawRect(7, 6, 1, 6);
        p.drawLine(6, 6, 7, 6);
        p.drawLine(6, 12, 9, 12);
    });
}

QImage quit() {
    return picture([](QPainter &p) {
        p.setPen(black);
        p.setBrush(olive);
        p.drawRect(2, 1, 8, 13);
        p.setBrush(maroon);
        p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(7, 3), QPoint(7, 15), QPoint(2, 14)}));
        p.setPen(QPen(navy, 2));
        p.drawLine(9, 8, 14, 8);
        p.drawLine(12, 6, 14, 8);
        p.drawLine(12, 10, 14, 8);
    });
}

QImage dirUp() {
    return picture([](QPainter &p) {
        folder(p);
        p.setPen(QPen(navy, 2));
        p.drawLine(11, 14, 11, 6);
        p.drawLine(8, 8, 11, 4);
        p.drawLine(14, 8, 11, 4);
    });
}

QImage dir() {
    return picture([](QPainter &p) {
        folder(p);
        p.setBrush(white);
        p.setPen(black);
        // Drawn after the folder to cover its front, reaching column 15 where the folder ends at
        // 13.
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
    });
}

} // namespace ButtonPictures
