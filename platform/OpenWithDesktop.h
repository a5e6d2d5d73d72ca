#pragma once

#include <QString>

// Opens a file or a folder with the program the desktop has for it (its file manager for a
// folder). The program is started in the background; raises Error("<path> kann nicht
// geöffnet werden") when none can be started.
void openWithDesktop(const QString &path);
