#include "app/MosaikonMain.h"

#include "platform/ScrollBox.h"
#include "platform/SpeedButton.h"

// First bodies; the board proper comes with its own change.

bool TfmMain::ScanFolder() {
    return false;
}

void TfmMain::BuildBoard() {}

void TfmMain::FormResize() {
    BuildBoard();
}

void TfmMain::btnUpdateClick() {
    if (ScanFolder())
        BuildBoard();
}

void TfmMain::FormShow() {
    if (ScanFolder())
        BuildBoard();
}

void TfmMain::SpeedButtonClick(TSpeedButton *) {}

void TfmMain::btnGroupClick() {}

void TfmMain::btnDisableClick() {}
