#include "frame/app_menu_commands.h"

#include <string>

#include "base/logging.h"

namespace frame_menu {

// The menu window and the dialogs are not part of the program yet: each
// request is logged so that the road to it can be followed.
void OpenAppMenu(HWND, DuiLib::CPaintManagerUI*, POINT at) {
  LOG_INFO_MSG(L"Application menu requested at " + std::to_wstring(at.x) + L"," + std::to_wstring(at.y));
}

void RunAboutDialog(HWND) { LOG_INFO_MSG(L"About dialog requested"); }

void RunSettingsDialog(HWND) { LOG_INFO_MSG(L"Settings dialog requested"); }

}  // namespace frame_menu
