#pragma once

#include <QImage>
#include <QPushButton>

// A bitmap button: a push button with a small picture (and perhaps a caption) that takes
// the focus when clicked and from the Tab key; Enter and Space click it when it has it.
class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget *parent = nullptr);

    // The picture; the colour of its bottom-left pixel is transparent.
    void setGlyph(const QImage &glyph);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
