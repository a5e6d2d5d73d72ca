#pragma once

#include <QObject>

class QProgressBar;
class TScrollBox;

// Shows that the board is being read: a busy pointer over the board and a thin bar along its
// top that fills as the buttons are placed. No text of the window changes.
class BoardBusy : public QObject {
    Q_OBJECT

public:
    // Thickness of the bar, in logical pixels.
    static constexpr int BarHeight = 3;

    explicit BoardBusy(TScrollBox *board);

    bool isShown() const noexcept { return shown; }
    void show(qsizetype total);
    // done of the total placed.
    void setDone(qsizetype done);
    void hide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitBar();

    TScrollBox *board;
    QProgressBar *bar;
    bool shown = false;
};
