#include "app/BoardBackground.h"

#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<BoardBackground::Kind, const char *>, 4> Names{{
    {BoardBackground::Kind::Window, "Window"},
    {BoardBackground::Kind::Light, "Light"},
    {BoardBackground::Kind::Dark, "Dark"},
    {BoardBackground::Kind::Checkerboard, "Checkerboard"},
}};

QPixmap checkerTile() {
    constexpr int s = BoardBackground::CheckerSize;
    QPixmap tile(2 * s, 2 * s);
    tile.fill(QColor(BoardBackground::CheckerLight));
    QPainter p(&tile);
    p.fillRect(s, 0, s, s, QColor(BoardBackground::CheckerDark));
    p.fillRect(0, s, s, s, QColor(BoardBackground::CheckerDark));
    return tile;
}

} // namespace

BoardBackground::BoardBackground(TScrollBox *board)
    : QObject(board)
    , board(board) {
    paintOnContents();
    connect(board, &TScrollBox::newContentsShown, this,
            guardedSlot(this, &BoardBackground::paintOnContents));
}

void BoardBackground::paintOnContents() {
    // Each build brings new contents: one filter for each, none for a button. The palette
    // stays as it is, so the buttons (which take theirs from it) look as they did.
    painted = board->contents();
    painted->installEventFilter(this);
}

void BoardBackground::setKind(Kind kind) {
    if (kind == shown)
        return;
    shown = kind;
    board->contents()->update();
}

QString BoardBackground::nameOf(Kind kind) {
    for (const auto &[k, name] : Names)
        if (k == kind)
            return QString::fromLatin1(name);
    return QString::fromLatin1(Names[0].second);
}

BoardBackground::Kind BoardBackground::fromName(const QString &name) {
    for (const auto &[k, n] : Names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return k;
    return Kind::Window;
}

bool BoardBackground::eventFilter(QObject *watched, QEvent *event) {
    // Compared, not asked: the filter also sees the events of a board being destroyed.
    if (event->type() != QEvent::Paint || watched != painted || shown == Kind::Window)
        return QObject::eventFilter(watched, event);
    guarded([&] {
        QPainter p(painted);
        // Squares of a checkerboard in logical pixels, anchored at the board's corner.
        p.fillRect(static_cast<QPaintEvent *>(event)->rect(), brushOf(shown, painted->palette()));
    });
    return false;
}

QBrush BoardBackground::brushOf(Kind kind, const QPalette &palette) {
    switch (kind) {
    case Kind::Light:
        return QColor(LightColour);
    case Kind::Dark:
        return QColor(DarkColour);
    case Kind::Checkerboard:
        return QBrush(checkerTile());
    case Kind::Window:
        break;
    }
    return palette.window();
}
