#pragma once

class QWidget;

// Moves a top-level window so that its frame is centred in the primary screen's available
// area, where message boxes and dialogs appear.
void centreOnPrimaryScreen(QWidget *window);
