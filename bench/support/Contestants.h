#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QScrollArea;
class QWidget;

// What the board's rebuild is measured against.
namespace Contestants {

// Reads each file whole, as the loader's floor: open, size, read, close.
qint64 readFiles(const QStringList &paths);
// Decodes each file's bytes, read beforehand, as the loader decodes them.
int decodeAll(const QList<QByteArray> &files);

// A window with a scroll area as large as the board, for the two boards below.
class BoardWindow {
public:
    BoardWindow();
    ~BoardWindow();
    QWidget *window() const { return top.get(); }
    QScrollArea *area() const { return scroll; }

    // count bare child widgets, 26 x 26 and 31 apart in 16 columns, made on new contents
    // out of sight that then replace the old ones: the floor of any board of count buttons.
    void bareWidgets(int count);
    // A board as Qt's widgets give it: a tool button per file, its icon loaded from the
    // file, in a grid layout of 16 columns, each click connected to a handler of its own.
    void naiveBoard(const QStringList &paths);

private:
    std::unique_ptr<QWidget> top;
    QScrollArea *scroll;
    int clicked = 0;
};

} // namespace Contestants
