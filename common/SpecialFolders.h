#pragma once

#include "platform/SpecialFolder.h"

#include <QString>

// The file-system path of a special folder (Csidl::AppData, Csidl::Personal, ...), or
// empty text when the folder is virtual or cannot be found.
QString GetSpecialFolderPath(int csidl);
