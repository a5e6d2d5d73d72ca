#pragma once

#include <QKeyCombination>

// The keys of the main window's commands, one place for each: the window's shortcuts and
// the menus that show them take them from here. Beyond the desktop's usual keys, the board's
// own commands take Alt and their access letter in the board's menu; none of them is a key
// a text field uses on any desktop.
namespace CommandKeys {

constexpr QKeyCombination RefreshView{Qt::Key_F5};
constexpr QKeyCombination Quit = Qt::CTRL | Qt::Key_Q;
constexpr QKeyCombination ParentDirectory = Qt::ALT | Qt::Key_Up;
constexpr QKeyCombination FolderField = Qt::CTRL | Qt::Key_L;
constexpr QKeyCombination SelectDirectory = Qt::CTRL | Qt::Key_O;
// The desktop's "next pane" and "previous pane": to the board and back.
constexpr QKeyCombination NextPane{Qt::Key_F6};
constexpr QKeyCombination PreviousPane = Qt::SHIFT | Qt::Key_F6;
// The two toggles of the bottom panel.
constexpr QKeyCombination GroupMode = Qt::ALT | Qt::Key_G;
constexpr QKeyCombination DisabledLook = Qt::ALT | Qt::Key_D;
// The board's menu: its backgrounds in menu order, and its items.
constexpr QKeyCombination Backgrounds[] = {Qt::ALT | Qt::Key_1, Qt::ALT | Qt::Key_2,
                                           Qt::ALT | Qt::Key_3, Qt::ALT | Qt::Key_4};
constexpr QKeyCombination FollowChanges = Qt::ALT | Qt::Key_F;
constexpr QKeyCombination CheckGlyphs = Qt::ALT | Qt::Key_C;
constexpr QKeyCombination ExportSheet = Qt::ALT | Qt::Key_E;

} // namespace CommandKeys
