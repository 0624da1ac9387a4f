#include "frame/app_menu_commands.h"

#include "dialogs/about_dlg.h"
#include "dialogs/setting_dlg.h"
#include "menu/menu_wnd.h"

namespace frame_menu {

void OpenAppMenu(HWND owner, DuiLib::CPaintManagerUI* notify_manager, POINT at) {
  // The menu deletes itself when it closes (or when it cannot be shown).
  auto* menu = new DuiLib::CMenuWnd(L"AppMenu.xml", notify_manager);
  menu->ShowMenu(owner, at.x, at.y);
}

// Each dialog lives on this stack for its modal run, owned by the main window.
void RunAboutDialog(HWND owner) {
  CAboutDlg dialog;
  dialog.Run(owner);
}

void RunSettingsDialog(HWND owner) {
  CSettingDlg dialog;
  dialog.Run(owner);
}

}  // namespace frame_menu
