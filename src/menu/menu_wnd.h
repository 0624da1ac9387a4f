#pragma once
// CMenuWnd: a pop-up menu window built from a menu layout file. A root menu
// is created with `new` and shown with ShowMenu; it deletes itself when it
// closes (an item chosen, Escape, or the focus leaving every menu window).
// Choosing an item sends "itemclick" with the item's "id" as lParam to the
// paint manager given at construction.

#include <string>

#include "duilib/duilib.h"
#include "menu/context_menu_observer.h"
#include "menu/menu_element_ui.h"
#include "menu/menu_ui.h"

namespace DuiLib {

// Builds "Menu", "MenuElement" and "MenuDivision" elements.
class CMenuBuilderCallback : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(const wchar_t* pstrClass) override;
};

class CMenuWnd : public CWindowWnd, public ReceiverImpl<ContextMenuParam>, public INotifyUI {
 public:
  // Height caps, in pixels at 96 DPI.
  static constexpr int kRootMaxHeight = 1000;
  static constexpr int kSubmenuMaxHeight = 550;

  // A root menu: its layout file, and the opener's paint manager, which
  // receives the notifications and lends the menu its resources.
  CMenuWnd(std::wstring layoutFile, CPaintManagerUI* pNotifyManager);
  // A submenu window showing the sub-items of an item.
  CMenuWnd(CMenuElementUI* pOwnerElement, CPaintManagerUI* pNotifyManager);
  ~CMenuWnd() override;

  // Creates, sizes, places and shows the menu with its top-left at (x, y)
  // in screen coordinates. False when no window could be made; the menu
  // object is then gone.
  bool ShowMenu(HWND hParent, int x, int y);
  // An item of this menu (or of its submenus) by "id"; null when none.
  CMenuElementUI* GetMenuItemById(int id) const;

  // Selects and focuses the first item that can be chosen.
  void SelectFirstItem();
  // Removes and destroys the item at index of this menu's list; the window
  // keeps its top-left corner and width and loses the height the item took.
  // A submenu left without items closes. False when there is no such item.
  bool RemoveItemAt(int index);

  CPaintManagerUI& Manager() noexcept { return m_pm; }
  bool IsSubmenu() const noexcept { return m_pOwnerElement != nullptr; }
  // The menu window that hWnd is, or null.
  static CMenuWnd* FromMenuWindow(HWND hWnd);

  const wchar_t* GetWindowClassName() const override { return L"CMenuWndUI"; }
  UINT GetClassStyle() const override { return CS_DROPSHADOW; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;
  bool Receive(ContextMenuParam param) override;
  void Notify(TNotifyUI& msg) override;

 private:
  LRESULT OnCreate();
  LRESULT OnClose();
  LRESULT OnKillFocus(HWND hWndFocus);
  void CreateRootLayout();
  void CreateSubmenuLayout();
  void PlaceSubmenu();
  void ShowAndKeepOwnerActive(bool bActivate);
  void ReturnItemsToOwner();
  CMenuUI* Layout() const noexcept { return m_pOwnerElement ? m_pSubLayout : m_pRootLayout; }

  HWND m_hParent = nullptr;
  CPaintManagerUI* m_pNotifyManager = nullptr;
  CPaintManagerUI m_pm;
  POINT m_ptBase{};
  std::wstring m_sLayoutFile;
  CMenuElementUI* m_pOwnerElement = nullptr;
  CMenuUI* m_pSubLayout = nullptr;
  CMenuUI* m_pRootLayout = nullptr;
  int m_nMaxHeight = kRootMaxHeight;
  bool* m_pGoneFlag = nullptr;  // set while ShowMenu creates the window
};

}  // namespace DuiLib
