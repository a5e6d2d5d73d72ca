#pragma once

class TfmMain;

// Waits until the main window's board stands: no listing of its folder and no build under
// way, whatever box or chooser they opened answered, and the events the build posted
// delivered. False when that takes longer than
// timeoutMs.
[[nodiscard]] bool waitForBoard(TfmMain &fm, int timeoutMs = 30000);
