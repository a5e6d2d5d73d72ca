#include "fuzz/FuzzTargets.h"
#include "fuzz/ScratchFile.h"

#include "controls/SpeedButton.h"
#include "errors/Error.h"
#include "graphics/Bitmap.h"

#include <QImage>

namespace {

// The button drawn as the screen would show it.
void paint(TSpeedButton &button) {
    QImage canvas(button.size(), QImage::Format_ARGB32_Premultiplied);
    button.render(&canvas);
}

// Every look the board can show: up, held down, latched down and disabled, each with the
// style's frame and with the button's own.
void paintEveryLook(TSpeedButton &button) {
    for (const auto look : {TSpeedButton::Look::Themed, TSpeedButton::Look::Classic}) {
        button.setLook(look);
        paint(button);
        button.QAbstractButton::setDown(true);
        paint(button);
        button.QAbstractButton::setDown(false);
        button.setGroupIndex(1);
        button.setLatched(true);
        paint(button);
        button.setLatched(false);
        button.setGroupIndex(0);
        button.setEnabled(false);
        paint(button);
        button.setEnabled(true);
    }
}

} // namespace

QString FuzzTargets::bitmap(QByteArrayView input) {
    const ScratchFile file(QStringLiteral("glyph.bmp"), input);
    if (!file.isValid())
        return QStringLiteral("cannot write the input to a file");

    TBitmap glyph;
    try {
        glyph = LoadBitmap(file.path());
    } catch (const Error &e) {
        if (e.message() == u"Bitmap ist ungültig" || e.message() == u"Stream-Lesefehler")
            return {};
        return QStringLiteral("refused with another text: ") + e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("failed with an error of another kind: ") +
               QString::fromLocal8Bit(e.what());
    }
    if (!glyph.image.isNull() && glyph.width() <= 0)
        return QStringLiteral("read as a bitmap without width");

    // As the board makes its buttons.
    TSpeedButton button;
    button.setGeometry(0, 0, 26, 26);
    button.setAllowAllUp(true);
    button.setGlyph(glyph);
    if (glyph.height() > 0)
        button.setNumGlyphs(glyph.width() / glyph.height());
    paintEveryLook(button);
    return {};
}
