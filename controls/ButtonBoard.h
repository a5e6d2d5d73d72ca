#pragma once

#include "controls/FindByTyping.h"
#include "controls/GraphicSpeedButton.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A board of speed buttons in a grid, as graphic controls: one widget for all of them. Cell
// n (0-based, row by row) lies at column n % columns, row n / columns, Pitch pixels apart
// from Margin on, each button ButtonSize square. The board paints the buttons that meet
// what is exposed and gives the mouse, the hint, dragging and assistive technology to the
// button under the pointer, found from the grid: what it costs follows what is in view, not
// the number of buttons.
class ButtonBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int ButtonSize = 26;
    static constexpr int Pitch = 31;
    static constexpr int Margin = 5;

    // A board of cells for count buttons in columns (none when columns < 1); no button is
    // placed yet. Its size holds every cell.
    ButtonBoard(int columns, qsizetype count, QWidget *parent = nullptr);
    ~ButtonBoard() override;

    int columns() const noexcept { return cols; }
    qsizetype cellCount() const noexcept { return qsizetype(buttons.size()); }
    // How many cells hold a button.
    qsizetype placedCount() const noexcept { return filled; }
    // Where the button of cell n lies.
    QRect cellRect(qsizetype n) const;
    // Places a button in cell n (the one there before goes) and gives it. A cell stands for an
    // item of the board's owner (a file, say); loaded: whether the button could be made from
    // it. One that could not shows blank and has no hint.
    GraphicSpeedButton *place(qsizetype n, bool loaded = true);
    // Whether the button of cell n was made from its item; false where none was placed.
    bool isLoaded(qsizetype n) const;
    // The button of cell n; none where none was placed.
    GraphicSpeedButton *button(qsizetype n) const;
    // The cell of a button of this board; -1 for none.
    qsizetype indexOf(const GraphicSpeedButton *button) const;
    // The button whose square holds pos; none between buttons.
    GraphicSpeedButton *buttonAt(QPoint pos) const;
    // The buttons placed, in cell order.
    std::vector<GraphicSpeedButton *> placed() const;

    // The hints of the buttons, made when they are asked for, where the board's owner gives
    // them from its items rather than each button keeping a text of its own: hints(n, button)
    // for the button of cell n that loaded. Without them, each button's own hint.
    using Hints = std::function<QString(qsizetype n, const GraphicSpeedButton &button)>;
    void setHints(Hints hints) { hintsOfCells = std::move(hints); }
    bool givesHints() const noexcept { return bool(hintsOfCells); }
    // The hint of a button of this board that gives hints; empty for one that did not load.
    QString hintOf(const GraphicSpeedButton &button) const;

    // Makes a change to many buttons at once: the part in view is repainted once after it.
    template <typename Change> void changeButtons(Change &&change) {
        ++batch;
        struct End {
            ButtonBoard *board;
            ~End() { board->endBatch(); }
        } end{this};
        change();
    }

    // The button under the pointer, drawn hot where the style draws that; none for none. It
    // is the one under the pointer also when it is placed, or scrolled, under a pointer that
    // rests, as a button widget would be.
    GraphicSpeedButton *hotButton() const noexcept { return hot; }
    // The button drawn alone on a transparent picture of its size, as it looks now.
    QPixmap picture(const GraphicSpeedButton *button) const;

    // The keyboard's focus mark: the cell it is on, -1 for none. The board is no Tab stop and
    // takes the focus only when given it (its buttons never do); the arrow keys, Home, End,
    // Page Up and Page Down move the mark over the buttons, letters typed move it to a
    // button whose name begins with them (FindByTyping), Space and Enter click the marked
    // one, the Menu key and Shift+F10 ask for its context menu. The mark shows while the
    // board has the focus, as the style draws a focus rectangle, around the button: no
    // button looks otherwise. A cell beyond the last is the last.
    qsizetype focusCell() const noexcept { return mark; }
    void setFocusCell(qsizetype n);
    // The names that typing finds, one for each cell in cell order: the items' names as the
    // board's owner shows them. Without them typing finds nothing.
    void setNames(QStringList cellNames) { names = std::move(cellNames); }
    // The clock the pause between typed letters is measured on (tests keep their own time).
    void setFindClock(FindByTyping::Clock clock) { finder.setClock(std::move(clock)); }

    // From the buttons: what they show changed, their latched state changed, they were
    // clicked.
    void buttonChanged(const GraphicSpeedButton *button);
    void latchChanged(GraphicSpeedButton *button);
    void buttonClicked(GraphicSpeedButton *button);

Q_SIGNALS:
    void clicked(GraphicSpeedButton *button);
    // A button pressed with the left mouse button and moved beyond the platform's drag
    // distance before it was let go: it came up without a click.
    void dragged(GraphicSpeedButton *button);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Moves of the widgets the board lies on (ButtonBoardHover.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The marked cell is where the board's focus lies, for a scroll area that brings it into
    // view and the window system's menu key.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // The cells that meet r, as a range of columns and rows; empty when none.
    QRect cellsIn(const QRect &r) const;
    // The hot look (ButtonBoardHover.cpp). Qt tells the board where the pointer is when it
    // moves, or when the board appears under it; the board keeps that place, moves it along
    // when the board moves on the screen, and looks there again when a button is placed.
    void setHot(GraphicSpeedButton *button);
    void pointerAt(QPoint pos);
    void pointerLeft();
    void findHot();
    bool underPointer(const QRect &r) const { return pointerIn && r.contains(pointer); }
    // The board, or a widget it lies on, moved: so did the pointer, seen from the board.
    void movedUnderPointer(const QMoveEvent &move);
    // Watches the moves of the widgets the board lies on, up to its window.
    void followAncestors();
    // Whether any of r (in the board's coordinates) shows in the window.
    bool inView(const QRect &r) const;
    void endBatch();
    // The focus mark (ButtonBoardFocus.cpp): where it is drawn around cell n; whether it shows.
    QRect markRect(qsizetype n) const;
    bool markShown() const;
    void paintMark(QPainter &p) const;
    void moveMark(qsizetype to);
    // Scrolls a scroll area the board lies on so that the marked cell is in view.
    void revealMark();
    // Asks for the marked button's context menu as a right click on it does; the board's
    // own where no button is marked.
    void requestMenu();
    // Tells assistive technology that the marked button has the focus.
    void tellFocus();
    // Takes a key that types text as a search for a name (a space only within a search, and
    // Backspace, which takes back its last letter); false for another key.
    bool findTyped(const QKeyEvent &event);

    int cols;
    std::vector<std::unique_ptr<GraphicSpeedButton>> buttons;
    std::vector<bool> loadedCells; // one for each cell
    Hints hintsOfCells;
    GraphicSpeedButton *hot = nullptr;
    GraphicSpeedButton *pressed = nullptr;
    QPoint pointer; // in the board's coordinates, while pointerIn
    bool pointerIn = false;
    QList<QPointer<QWidget>> ancestors;
    QPoint pressPos;
    // The latched button of each group (groups are few): index, button.
    std::vector<std::pair<int, GraphicSpeedButton *>> latchedIn;
    qsizetype filled = 0;
    int batch = 0;
    qsizetype mark = -1;
    QStringList names;
    FindByTyping finder;
    bool menuAsked = false;
};
