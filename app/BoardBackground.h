#pragma once

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;
class TScrollBox;

// What the board shows around its buttons, so that glyphs can be judged against light and
// dark surroundings. Painted on the board's contents beneath the buttons, over the window
// colour they fill themselves with; the buttons' own faces and looks stay as they are.
class BoardBackground : public QObject {
    Q_OBJECT

public:
    // Window: the system's window colour, as the board shows without a choice.
    enum class Kind { Window, Light, Dark, Checkerboard };

    static constexpr QRgb LightColour = 0xFFFFFFFFu;
    static constexpr QRgb DarkColour = 0xFF202020u;
    // Squares of CheckerSize pixels, the first (top-left) one light.
    static constexpr QRgb CheckerLight = 0xFFFFFFFFu;
    static constexpr QRgb CheckerDark = 0xFFC0C0C0u;
    static constexpr int CheckerSize = 8;

    explicit BoardBackground(TScrollBox *board);

    Kind kind() const noexcept { return shown; }
    void setKind(Kind kind);

    // The kind's name in the settings file; a name that names none (letter case ignored)
    // reads as Window.
    static QString nameOf(Kind kind);
    static Kind fromName(const QString &name);
    // What the kind lies around the buttons with: palette's window colour for Window.
    static QBrush brushOf(Kind kind, const QPalette &palette);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintOnContents();

    TScrollBox *board;
    QWidget *painted = nullptr; // the contents on show, whose paint events are filtered
    Kind shown = Kind::Window;
};
