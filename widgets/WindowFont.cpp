#include "widgets/WindowFont.h"

QFont designedWindowFont() {
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPixelSize(11);
    return font;
}
