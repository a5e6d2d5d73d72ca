#pragma once

#include <QString>

// Shell special folders, by their CSIDL numbers.
namespace Csidl {
constexpr int Desktop = 0;  // the top of the folder tree (a virtual folder)
constexpr int Personal = 5; // the user's documents folder
constexpr int AppData = 26; // the per-user application-data (configuration) folder
constexpr int Drives = 17;  // the computer with its volumes (a virtual folder)
constexpr int Network = 18; // the network mounts (a virtual folder)
} // namespace Csidl

// The file-system path of a special folder, without a trailing delimiter; empty text for
// a virtual folder, an unknown number, or a folder that cannot be found.
//   AppData  -> the XDG configuration home (~/.config)
//   Personal -> the XDG documents folder when it exists, else the home folder
QString GetSpecialFolderPath(int csidl);
