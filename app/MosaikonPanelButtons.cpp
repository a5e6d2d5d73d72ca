#include "app/MosaikonMain.h"

#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/SpeedButton.h"
#include "widgets/MessageBox.h"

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
    if (glyphBoard)
        glyphBoard->changeButtons([this, grouped] {
            for (GraphicSpeedButton *b : glyphBoard->placed()) {
                if (grouped) {
                    b->setGroupIndex(1);
                } else {
                    b->setGroupIndex(0);
                    b->setLatched(false);
                }
            }
        });

    if (grouped && !FileList.isEmpty() && ColCount > 0 && RowCount > 0 && ButtonGrid[0][0]) {
        ButtonGrid[0][0]->setLatched(true);
        SelectedTag = 0;
    }
}

void TfmMain::btnDisableClick() {
    const bool disabled = btnDisable->isLatched();
    btnDisable->setToolTip(disabled ? tr("Enable glyphs") : tr("Disable glyphs"));
    if (glyphBoard)
        glyphBoard->changeButtons([this, disabled] {
            for (GraphicSpeedButton *b : glyphBoard->placed())
                b->setEnabled(!disabled);
        });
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
