#include "menu/menu_ui.h"

#include <algorithm>

#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "menu/context_menu_observer.h"
#include "menu/menu_element_ui.h"

namespace DuiLib {

MenuImages& GetMenuImages() {
  static MenuImages images;
  return images;
}

ContextMenuObserver& GetContextMenuObserver() {
  static ContextMenuObserver observer;
  return observer;
}

CMenuUI::CMenuUI() { GetHeader()->SetVisible(false); }

std::wstring_view CMenuUI::GetClass() const { return L"CMenuUI"; }

void* CMenuUI::GetInterface(std::wstring_view name) {
  if (name == L"Menu") return this;
  return CListUI::GetInterface(name);
}

namespace {
bool IsSeparator(CControlUI* c) { return c && c->GetClass() == L"CMenuDivisionUI"; }
}  // namespace

bool CMenuUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CMenuUI::AddAt(CControlUI* pControl, int iIndex) {
  CMenuElementUI* element = AsMenuElement(pControl);
  if (!element && !IsSeparator(pControl)) return false;
  // An item's own sub-items show in its submenu window, never inside it.
  if (element) {
    for (CControlUI* child : element->GetItems())
      if (AsMenuElement(child)) child->SetInternVisible(false);
  }
  return CListUI::AddAt(pControl, iIndex);
}

int CMenuUI::GetItemIndex(CControlUI* pControl) const {
  if (!AsMenuElement(pControl)) return -1;
  return CListUI::GetItemIndex(pControl);
}

bool CMenuUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  if (!AsMenuElement(pControl)) return false;
  return CListUI::SetItemIndex(pControl, iIndex);
}

bool CMenuUI::Remove(CControlUI* pControl) {
  if (!AsMenuElement(pControl)) return false;
  return CListUI::Remove(pControl);
}

void CMenuUI::PaintBorder(HDC hDC) {
  const SIZE corner = m_pManager ? m_pManager->GetRoundCorner() : SIZE{};
  if (corner.cx <= 0 || corner.cy <= 0 || m_nBorderSize <= 0 || m_dwBorderColor == 0) {
    CListUI::PaintBorder(hDC);
    return;
  }
  CRenderEngine::DrawRoundRect(hDC, m_rcItem, m_nBorderSize, corner, m_dwBorderColor);
}

SIZE CMenuUI::EstimateSize(SIZE szAvailable) {
  SIZE sz{};
  for (CControlUI* c : m_items) {
    if (!c->IsVisible()) continue;
    const SIZE item = c->EstimateSize(szAvailable);
    sz.cx = std::max(sz.cx, item.cx);
    sz.cy += item.cy;
  }
  const RECT inset = GetInset();
  sz.cx += inset.left + inset.right;
  sz.cy += inset.top + inset.bottom;
  return sz;
}

void CMenuUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CListUI::SetPos(rc, bNeedInvalidate);
  const RECT content = GetContentRect();
  for (CControlUI* c : m_items) {
    if (!c->IsVisible() || c->IsFloat()) continue;
    RECT pos = c->GetPos();
    if (pos.left == content.left && pos.right == content.right) continue;
    pos.left = content.left;
    pos.right = content.right;
    c->SetPos(pos, bNeedInvalidate);
  }
}

void CMenuUI::SelectNext(int from, bool forward) {
  const int count = GetCount();
  if (count == 0) return;
  int next = FindSelectable(from, forward);
  // Moving past either end comes round to the other.
  if (next < 0 || (next == GetCurSel() && from != GetCurSel()))
    next = FindSelectable(forward ? 0 : count - 1, forward);
  if (next >= 0) SelectItem(next, true);
}

void CMenuUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pParent) {
      m_pParent->DoEvent(event);
    } else {
      CVerticalLayoutUI::DoEvent(event);
    }
    return;
  }
  const HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
  switch (event.Type) {
    case kEventSetFocus:
    case kEventKillFocus:
      m_bFocused = event.Type == kEventSetFocus;
      return;
    case kEventKeyDown:
      switch (event.chKey) {
        case VK_UP:
          SelectNext(GetCurSel() < 0 ? GetCount() - 1 : GetCurSel() - 1, false);
          return;
        case VK_DOWN:
          SelectNext(GetCurSel() + 1, true);
          return;
        case VK_HOME:
          SelectNext(0, true);
          return;
        case VK_END:
          SelectNext(GetCount() - 1, false);
          return;
        case VK_PRIOR:
          PageUp();
          return;
        case VK_NEXT:
          PageDown();
          return;
        case VK_RETURN:
          if (CControlUI* c = GetItemAt(GetCurSel())) c->Activate();
          return;
        case VK_LEFT:
          BroadcastMenuCommand(kCloseSubmenuWindow, window);
          return;
        case VK_RIGHT: {
          CMenuElementUI* item = AsMenuElement(GetItemAt(GetCurSel()));
          if (!item) return;
          SelectItem(GetCurSel(), false);
          if (item->IsEnabled()) item->OpenSubmenu(true);
          return;
        }
        default:
          break;
      }
      break;
    case kEventScrollWheel: {
      UINT lines = 3;
      if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
      const bool up = static_cast<short>(HIWORD(event.wParam)) > 0;
      if (GetScrollSelect()) {
        up ? SelectNext(GetCurSel() - 1, false) : SelectNext(GetCurSel() + 1, true);
      } else {
        const int n = std::max(1, static_cast<int>(lines));
        up ? LineUp(n) : LineDown(n);
      }
      return;
    }
    default:
      break;
  }
  CVerticalLayoutUI::DoEvent(event);
}

void CMenuUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  MenuImages& images = GetMenuImages();
  if (name == L"submenuarrownormalimage") {
    images.arrowNormal = value;
  } else if (name == L"submenuarrowhotimage") {
    images.arrowHot = value;
  } else if (name == L"submenuchecknorimage") {
    images.checkNormal = value;
  } else if (name == L"submenucheckhotimage") {
    images.checkHot = value;
  } else if (name == L"menudivisioniamge") {
    images.division = value;
  } else if (name == L"menudivisioncolor") {
    DWORD color = 0;
    if (ParseColor(value, color)) images.divisionColor = color;
  } else {
    CListUI::SetAttribute(name, value);
  }
}

void CMenuUI::CopyLookFrom(CMenuUI& other) {
  *GetListInfo() = *other.GetListInfo();
  SetBkColor(other.GetBkColor());
  SetBkImage(other.GetBkImage());
  SetBorderColor(other.GetBorderColor());
  SetBorderSize(other.GetBorderSize());
  SetInset(other.GetInset());
  SetScrollSelect(other.GetScrollSelect());
}

}  // namespace DuiLib
