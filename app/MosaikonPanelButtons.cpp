#include "app/MosaikonMain.h"

#include "app/BoardController.h"
#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/SpeedButton.h"
#include "widgets/MessageBox.h"
#include "widgets/ScrollBox.h"

namespace {

// Group mode for one button: in the board's one radio group, or in none and up.
void setGrouped(GraphicSpeedButton *button, bool grouped) {
    button->setGroupIndex(grouped ? 1 : 0);
    if (!grouped)
        button->setLatched(false);
}

} // namespace

void TfmMain::btnGroupClick() {
    const bool grouped = btnGroup->isLatched();
    btnGroup->setToolTip(grouped ? tr("Set GroupIndex of Buttons = 0")
                                 : tr("Set GroupIndex of Buttons = 1"));

    if (SelectedTag >= 0) {
        // After a rebuild the remembered cell may lie outside the board or be empty.
        const int col = HiWordOf(SelectedTag);
        const int row = LoWordOf(SelectedTag);
        if (col < ColCount && row < RowCount && ButtonGrid[col][row])
            ButtonGrid[col][row]->setLatched(false);
        SelectedTag = -1;
    }

    // A change of state for every button; what is in view is repainted once.
    for (ButtonBoard *board : toggledBoards())
        board->changeButtons([board, grouped] {
            for (GraphicSpeedButton *b : board->placed())
                setGrouped(b, grouped);
            // The board on show while the next one is built shows the first button down
            // too, as the next one will.
            if (GraphicSpeedButton *first = board->button(0); grouped && first)
                first->setLatched(true);
        });
    if (controller->isBuilding())
        laterButtons.grouped = grouped;
    laterButtons.latchFirst = false;

    if (grouped && !controller->listed().isEmpty() && ColCount > 0 && RowCount > 0) {
        // The first button is down once it is placed, when it is still to come.
        if (!ButtonGrid[0][0])
            laterButtons.latchFirst = controller->isBuilding();
        if (ButtonGrid[0][0] || laterButtons.latchFirst)
            SelectedTag = 0;
    }
}

void TfmMain::btnDisableClick() {
    const bool disabled = btnDisable->isLatched();
    btnDisable->setToolTip(disabled ? tr("Enable glyphs") : tr("Disable glyphs"));
    for (ButtonBoard *board : toggledBoards())
        board->changeButtons([board, disabled] {
            for (GraphicSpeedButton *b : board->placed())
                b->setEnabled(!disabled);
        });
    if (controller->isBuilding())
        laterButtons.disabled = disabled;
}

std::vector<ButtonBoard *> TfmMain::toggledBoards() const {
    std::vector<ButtonBoard *> boards;
    ButtonBoard *glyphBoard = controller->board();
    if (glyphBoard)
        boards.push_back(glyphBoard);
    ButtonBoard *shown = shownBoard();
    if (shown && shown != glyphBoard)
        boards.push_back(shown);
    return boards;
}

void TfmMain::takeToggles(qsizetype n, GraphicSpeedButton *button) const {
    if (laterButtons.grouped)
        setGrouped(button, *laterButtons.grouped);
    if (laterButtons.disabled)
        button->setEnabled(!*laterButtons.disabled);
    if (n == 0 && laterButtons.latchFirst)
        button->setLatched(true);
}

void TfmMain::btnUpdateClick() {
    ScanFolder(GlyphDir, [this](bool found) {
        if (found)
            BuildBoard();
    });
}

void TfmMain::btnInfoClick() {
    MessageBox(tr("Mosaikon - Vers. 2.0\rPreview of button glyphs\rKalmuswerk"),
               tr("Informationen"), MessageKind::Information);
}

void TfmMain::btnQuitClick() {
    close();
}
