#pragma once

class BoardBackground;
class BoardMenus;
class FolderFollow;
class TIniFile;

// The [Board] section of the settings file: "Background", "Follow" and "Editor", the
// board's background, whether it follows its folder, and the image editor its glyph menu
// starts. A setting at its default is not added to a file that has never held it.
struct BoardSettings {
    BoardBackground &background;
    FolderFollow &follow;
    BoardMenus &menus;

    void read(const TIniFile &ini) const;
    void write(TIniFile &ini) const;
};
