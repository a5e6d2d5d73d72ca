#pragma once

#include <QString>

class GlyphFolders;

// How the window answers while its board is read: on slow storage (the slowfs helper, 10 ms
// a call, 1,000 glyphs) the time to the window and to the complete board, and the longest
// block of the user-interface thread at start, at a folder change and at "Refresh view";
// and, following a folder of 10,000 glyphs that a writer saves a file into every 400 ms,
// the longest block and how soon after the last save the board is current. Each writes its
// figures to results; 1 when it could not be measured.
namespace Responsiveness {

int measureSlowStorage(GlyphFolders &folders, const QString &results);
int measureFollowing(GlyphFolders &folders, const QString &results);

} // namespace Responsiveness
