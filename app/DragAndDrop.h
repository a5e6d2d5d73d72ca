#pragma once

#include <QObject>
#include <QString>

class BoardController;
class ButtonBoard;
class GraphicSpeedButton;
class QDropEvent;
class QMimeData;
class QWidget;
class THistoryCombo;

// Dragging and dropping. A board button dragged out takes its file along (copied or linked,
// never moved). Dropped onto the main window, one local folder is shown as if it had been
// chosen in the folder chooser, one local file shows the folder that holds it. Anything else
// (several items, a remote address, text) is refused, and so is a glyph dragged from the
// board itself. Over the folder field, what it refuses goes to the field as before.
class DragAndDrop : public QObject {
    Q_OBJECT

public:
    // window: the main window, which takes the drops; field: its folder field; board: the
    // boards whose buttons are dragged.
    DragAndDrop(QWidget *window, THistoryCombo *field, const BoardController *board);

    // The local path a drop of data offers; empty when it offers anything else.
    static QString offeredPath(const QMimeData *data);
    // A glyph is being dragged out.
    bool isDragging() const noexcept { return dragging; }

Q_SIGNALS:
    // A folder was dropped, to be taken as the chooser's choice is.
    void folderDropped(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the drop is taken; sets its action then.
    static bool take(QDropEvent *event);
    void dropped(const QString &path);
    void buildBegun(ButtonBoard *board);
    void dragGlyph(GraphicSpeedButton *button);

    QWidget *window;
    const BoardController *board;
    bool dragging = false;
};
