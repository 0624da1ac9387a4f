#pragma once
// The application menu: its message, its commands, and how the frame opens
// it and the dialogs behind it.

#include <windows.h>

namespace DuiLib { class CPaintManagerUI; }

// Posted by the frame to itself when a menu item is chosen, so that the
// menu is gone before the command runs. wParam: the item's id.
inline constexpr UINT UM_APPMENU_COMMAND = WM_USER + 0x2011;  // 0x2411

enum AppMenuCommand : WPARAM {
  IDM_ABOUT = 230000,
  IDM_SETTINGS = 230001,
  IDM_EXIT = 230002,
};

namespace frame_menu {

// Opens "AppMenu.xml" with its top-left corner at `at` (screen
// coordinates); its choice comes back to `notify_manager` as "itemclick".
void OpenAppMenu(HWND owner, DuiLib::CPaintManagerUI* notify_manager, POINT at);

// The modal about and settings dialogs, owned by the main window.
void RunAboutDialog(HWND owner);
void RunSettingsDialog(HWND owner);

}  // namespace frame_menu
