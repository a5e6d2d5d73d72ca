#include "app/MosaikonMain.h"

#include "app/BoardExtras.h"
#include "common/TagWords.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DragButtonGroup.h"
#include "platform/Guarded.h"
#include "platform/ScrollBox.h"
#include "platform/SpeedButton.h"
#include "platform/TextClipboard.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

constexpr int ButtonSize = 26;
constexpr int Pitch = 31;
constexpr int Margin = 5;

// The columns a board of this width holds (its vertical scroll bar's place included).
int columnsOn(int boardWidth) {
    return (boardWidth - Margin - 15) / Pitch;
}

// The speed buttons placed on the board.
QList<TSpeedButton *> boardButtons(const TScrollBox *box) {
    return box->contents()->findChildren<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Blanks and control characters off the end. Those at the start are kept: a file name
// may begin with them, and the path must name that file.
QString trimmedEnd(const QString &s) {
    qsizetype to = s.size();
    while (to > 0 && s.at(to - 1).unicode() <= u' ')
        --to;
    return s.left(to);
}

// The board is rebuilt out of sight, on new contents that take the place of the old ones
// when the build ends, also when a bitmap fails to load: no button is shown on the visible
// board or taken off it one by one, and the board is repainted once.
class BoardRebuild {
public:
    explicit BoardRebuild(TScrollBox *box)
        : box(box)
        , board(box->newContents()) {}
    ~BoardRebuild() { box->showNewContents(); }
    BoardRebuild(const BoardRebuild &) = delete;
    BoardRebuild &operator=(const BoardRebuild &) = delete;

    QWidget *contents() const noexcept { return board; }

private:
    TScrollBox *box;
    QWidget *board;
};

} // namespace

bool TfmMain::ScanFolder() {
    // The pattern is the folder text followed directly by "*.bmp": whatever follows its last
    // delimiter is the start of the names looked for.
    const QString start = GlyphDir.mid(GlyphDir.lastIndexOf(u'/') + 1);
    const QRegularExpression match(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(start) +
                                            QStringLiteral(".*\\.bmp")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QStringList found;
    QDirIterator it(scannedFolder(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (match.match(name).hasMatch())
            found << name;
    }
    if (found.isEmpty())
        return false;

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(found.begin(), found.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    FileList = found;
    boardFolder = GlyphDir;
    return true;
}

QString TfmMain::scannedFolder() const {
    const qsizetype cut = GlyphDir.lastIndexOf(u'/') + 1;
    return cut > 0 ? GlyphDir.left(cut) : QDir::currentPath();
}

void TfmMain::BuildBoard() {
    // The old buttons go with the old contents, whole, once the new ones are shown.
    BoardRebuild rebuild(sbxGlyphs);
    QWidget *board = rebuild.contents();

    ColCount = columnsOn(sbxGlyphs->width());
    // A board too narrow for one column stays empty.
    RowCount = ColCount > 0 ? (qint32(FileList.size()) - 1) / ColCount + 1 : 0;
    ButtonGrid = QList<QList<TSpeedButton *>>(ColCount, QList<TSpeedButton *>(RowCount, nullptr));

    // One way for the clicks and the drags of all the board's buttons, rather than a
    // connection each. A button's id is the index of its file in FileList.
    auto *clicks = new DragButtonGroup(board);
    clicks->setExclusive(false);
    connect(clicks, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        guarded([&] { SpeedButtonClick(static_cast<TSpeedButton *>(button)); });
    });
    connect(clicks, &DragButtonGroup::buttonDragged, extras,
            guardedSlot(extras, &BoardExtras::dragGlyph));

    for (qint32 j = 0; j < RowCount; ++j)
        for (qint32 k = 0; k < ColCount; ++k) {
            const qsizetype n = qsizetype(j) * ColCount + k;
            if (n >= FileList.size())
                continue;
            auto *button = new TSpeedButton(board);
            ButtonGrid[k][j] = button;
            button->setGeometry(k * Pitch + Margin, j * Pitch + Margin, ButtonSize, ButtonSize);
            button->setAllowAllUp(true);
            // With an id of its own, adding a button does not look through the others.
            clicks->addButton(button, int(n));

            // A file that fails to load leaves its button blank, without hint and tag.
            const TBitmap glyph = LoadBitmap(boardFolder + FileList[n]);
            button->setGlyph(glyph);
            // An empty bitmap has no strip to count; it keeps one image.
            if (glyph.height() > 0)
                button->setNumGlyphs(glyph.width() / glyph.height());
            // The number of images is a single digit.
            QString hint;
            hint.reserve(FileList[n].size() + 4);
            hint.append(FileList[n]).append(u" (").append(QChar(u'0' + button->numGlyphs()));
            button->setToolTip(hint.append(u')'));
            button->setTag(JoinWords(quint16(k), quint16(j)));
        }
}

void TfmMain::FormResize() {
    // The window manager fitting the window into its frame is no change of the user's: a
    // board that has the columns of the new size already stands as it is (nor does a file
    // that failed at start show its box a second time).
    if (fittingToFrame() && columnsOn(sbxGlyphs->width()) == ColCount)
        return;
    // One error box at a time: while one is open, a live resize goes on underneath it, and
    // each size change only marks the board as due; it is built once the box has closed.
    const auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    if (app && app->reporting()) {
        boardDue = true;
        return;
    }
    BuildBoard();
}

void TfmMain::buildDueBoard() {
    // A size change that leaves the columns as they are needs no new board, nor another
    // box: the window manager fitting the window into its frame at start, for one.
    if (std::exchange(boardDue, false) && columnsOn(sbxGlyphs->width()) != ColCount)
        FormResize();
}

void TfmMain::btnUpdateClick() {
    if (ScanFolder())
        BuildBoard();
}

QString TfmMain::clickPath(const TSpeedButton *button) const {
    // The hint is "name (images)"; a name may hold "(" itself.
    const QString hint = button->toolTip();
    const qsizetype open = hint.lastIndexOf(u'(');
    return boardFolder + trimmedEnd(open >= 0 ? hint.left(open) : hint);
}

void TfmMain::SpeedButtonClick(TSpeedButton *Sender) {
    copyTextToClipboard(clickPath(Sender));
    if (btnGroup->isLatched())
        SelectedTag = Sender->tag();
}

void TfmMain::btnGroupClick() {
    const bool grouped = btnGroup->isLatched();
    btnGroup->setToolTip(grouped ? QStringLiteral("Set GroupIndex of Buttons = 0")
                                 : QStringLiteral("Set GroupIndex of Buttons = 1"));

    if (SelectedTag >= 0) {
        // After a rebuild the remembered cell may lie outside the board or be empty.
        const int col = HiWordOf(SelectedTag);
        const int row = LoWordOf(SelectedTag);
        if (col < ColCount && row < RowCount && ButtonGrid[col][row])
            ButtonGrid[col][row]->setLatched(false);
        SelectedTag = -1;
    }

    const QList<TSpeedButton *> buttons = boardButtons(sbxGlyphs);
    for (TSpeedButton *b : buttons) {
        if (grouped) {
            b->setGroupIndex(1);
        } else {
            b->setGroupIndex(0);
            b->setLatched(false);
        }
    }

    if (grouped && !FileList.isEmpty() && ColCount > 0 && RowCount > 0 && ButtonGrid[0][0]) {
        ButtonGrid[0][0]->setLatched(true);
        SelectedTag = 0;
    }
}

void TfmMain::btnDisableClick() {
    const bool disabled = btnDisable->isLatched();
    btnDisable->setToolTip(disabled ? QStringLiteral("Enable glyphs")
                                    : QStringLiteral("Disable glyphs"));
    sbxGlyphs->changeControls([this, disabled] {
        const QList<TSpeedButton *> buttons = boardButtons(sbxGlyphs);
        for (TSpeedButton *b : buttons)
            b->setEnabled(!disabled);
    });
}
