#pragma once

#include <QWidget>

#include <chrono>

class GraphicSpeedButton;

// A frame drawn around a board button for a moment, to show the eye where a glyph is: the
// one a finding of the check is about, say. It lies on the board's widget, lets the mouse
// through, and goes by itself (or with the board).
class GlyphMark : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Shown{1500};
    // The width of the frame, outside the button.
    static constexpr int Width = 3;

    // Marks button, on the widget that hosts it.
    explicit GlyphMark(const GraphicSpeedButton &button);

protected:
    void paintEvent(QPaintEvent *event) override;
};
