#pragma once
// CMenuElementUI: one menu item. An item that holds items opens them as a
// submenu in a window of its own. CMenuDivisionUI: a separator.

#include <string>

#include "duilib/list.h"

namespace DuiLib {

class CMenuWnd;

class CMenuElementUI : public CListContainerElementUI {
 public:
  CMenuElementUI();
  ~CMenuElementUI() override;

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // The "id" attribute; 0 when absent.
  int GetId() const noexcept { return m_nId; }
  bool IsChecked() const noexcept { return m_bChecked; }
  void SetChecked(bool bChecked);
  bool HasSubItems() const;
  // Opens the submenu window when the item has sub-items and none is open.
  void CreateMenuWnd();
  // Closes the other submenus of this menu and opens this item's, with its
  // first item selected and focused when selectFirst.
  void OpenSubmenu(bool selectFirst);
  CMenuWnd* GetSubmenuWindow() const noexcept { return m_pWindow; }
  // Called by the submenu window on its last message.
  void OnSubmenuGone() noexcept;
  // Clears the hover and selection left from a submenu window.
  void ResetState();

  void DoEvent(TEventUI& event) override;
  bool Activate() override;
  // A menu item: its text without markup, checked, with a submenu.
  void DescribeAccessible(TAccessibleInfo& info) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  SIZE EstimateSize(SIZE szAvailable) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void DrawItemText(HDC hDC, const RECT& rcItem) override;
  // Sub-items stay hidden inside their item whatever its own visibility.
  bool AddAt(CControlUI* pControl, int iIndex) override;
  // Removes and destroys a child. While the submenu is open the index counts
  // the items shown in it, and its window loses the removed item's height
  // (it keeps its top-left corner and its width; it closes when nothing is
  // left to show). False when there is no child at the index.
  bool RemoveAt(int iIndex) override;
  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;

 protected:
  // The window of the menu that shows this item.
  HWND MenuWindow() const;

 private:
  void Choose();
  void HideSubItems();
  void DrawIcon(HDC hDC);
  void DrawArrow(HDC hDC);
  bool DrawImageOnce(HDC hDC, std::wstring& desc);

  CMenuWnd* m_pWindow = nullptr;
  std::wstring m_sIconNormal;
  std::wstring m_sIconHot;
  std::wstring m_sIconCheckedNormal;
  std::wstring m_sIconCheckedHot;
  bool m_bChecked = false;
  int m_nId = 0;
};

class CMenuDivisionUI : public CMenuElementUI {
 public:
  CMenuDivisionUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void DescribeAccessible(TAccessibleInfo& info) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
};

// True for anything that answers "MenuElement" (items and separators).
CMenuElementUI* AsMenuElement(CControlUI* control);

}  // namespace DuiLib
