#include "frame/app_menu_commands.h"

#include "base/logging.h"
#include "menu/menu_wnd.h"

namespace frame_menu {

void OpenAppMenu(HWND owner, DuiLib::CPaintManagerUI* notify_manager, POINT at) {
  // The menu deletes itself when it closes (or when it cannot be shown).
  auto* menu = new DuiLib::CMenuWnd(L"AppMenu.xml", notify_manager);
  menu->ShowMenu(owner, at.x, at.y);
}

// The dialogs are not part of the program yet: each request is logged so
// that the road to it can be followed.
void RunAboutDialog(HWND) { LOG_INFO_MSG(L"About dialog requested"); }

void RunSettingsDialog(HWND) { LOG_INFO_MSG(L"Settings dialog requested"); }

}  // namespace frame_menu
