#pragma once
// CMenuUI: the list that holds a menu's items and separators, with the
// keyboard and wheel handling of a menu. The menu-wide images (submenu
// arrow, default check mark, separator) are shared by every menu.

#include <string>

#include "duilib/list.h"

namespace DuiLib {

struct MenuImages {
  std::wstring arrowNormal;   // "submenuarrownormalimage"
  std::wstring arrowHot;      // "submenuarrowhotimage"
  std::wstring checkNormal;   // "submenuchecknorimage"
  std::wstring checkHot;      // "submenucheckhotimage"
  std::wstring division;      // "menudivisioniamge"
  DWORD divisionColor = 0;    // "menudivisioncolor": the separator line when no image is set
};

// Process-wide, set by any menu layout's Menu attributes.
MenuImages& GetMenuImages();

class CMenuUI : public CListUI {
 public:
  CMenuUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  // Only separators and menu elements are accepted.
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  int GetItemIndex(CControlUI* pControl) const override;
  bool SetItemIndex(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;

  // A reader hears a menu of items.
  void DescribeAccessible(TAccessibleInfo& info) override;

  SIZE EstimateSize(SIZE szAvailable) override;
  // Every item spans the menu's width, whatever width it asked for.
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  // The outline follows the window's round corners instead of being cut off
  // by them.
  void PaintBorder(HDC hDC) override;

  // A submenu looks like the menu it comes from.
  void CopyLookFrom(CMenuUI& other);

 private:
  void SelectNext(int from, bool forward);
};

}  // namespace DuiLib
