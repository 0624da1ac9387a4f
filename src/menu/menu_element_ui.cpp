#include "menu/menu_element_ui.h"

#include <algorithm>
#include <string>

#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "menu/context_menu_observer.h"
#include "menu/menu_ui.h"
#include "menu/menu_wnd.h"

namespace DuiLib {

namespace {
constexpr int kDefaultItemHeight = 25;
constexpr int kArrowColumn = 30;  // the submenu arrow is drawn in the item's rightmost pixels
}  // namespace

CMenuElementUI* AsMenuElement(CControlUI* control) {
  return control ? static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement")) : nullptr;
}

CMenuElementUI::CMenuElementUI() { SetMouseChildEnabled(false); }

CMenuElementUI::~CMenuElementUI() {
  // A submenu still open gives its items back before they go with this item.
  if (m_pWindow && m_pWindow->GetHWND()) ::DestroyWindow(m_pWindow->GetHWND());
  m_pWindow = nullptr;
}

std::wstring_view CMenuElementUI::GetClass() const { return L"MenuElementUI"; }

void* CMenuElementUI::GetInterface(std::wstring_view name) {
  if (EqualsNoCase(name, L"MenuElement")) return this;
  return CListContainerElementUI::GetInterface(name);
}

void CMenuElementUI::SetChecked(bool bChecked) {
  if (m_bChecked == bChecked) return;
  m_bChecked = bChecked;
  Invalidate();
}

bool CMenuElementUI::HasSubItems() const {
  return std::any_of(m_items.begin(), m_items.end(), [](CControlUI* c) { return AsMenuElement(c) != nullptr; });
}

HWND CMenuElementUI::MenuWindow() const { return m_pManager ? m_pManager->GetPaintWindow() : nullptr; }

void CMenuElementUI::HideSubItems() {
  for (CControlUI* c : m_items)
    if (AsMenuElement(c)) c->SetInternVisible(false);
}

bool CMenuElementUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CListContainerElementUI::AddAt(pControl, iIndex)) return false;
  if (AsMenuElement(pControl)) pControl->SetInternVisible(false);
  return true;
}

bool CMenuElementUI::RemoveAt(int iIndex) {
  // The sub-items of an open submenu are rows of its window, not children here.
  if (m_pWindow) return m_pWindow->RemoveItemAt(iIndex);
  // A hidden sub-item takes no room in any window: nothing to shrink.
  return CListContainerElementUI::RemoveAt(iIndex);
}

void CMenuElementUI::SetVisible(bool bVisible) {
  CListContainerElementUI::SetVisible(bVisible);
  HideSubItems();
}

void CMenuElementUI::SetInternVisible(bool bVisible) {
  CListContainerElementUI::SetInternVisible(bVisible);
  HideSubItems();
}

void CMenuElementUI::ResetState() {
  m_bHot = false;
  m_bSelected = false;
}

void CMenuElementUI::OnSubmenuGone() noexcept {
  m_pWindow = nullptr;
  m_bHot = false;
  Invalidate();
}

void CMenuElementUI::CreateMenuWnd() {
  if (m_pWindow || !m_pManager || !HasSubItems()) return;
  // The window deletes itself on its last message.
  auto* window = new CMenuWnd(this, m_pManager);
  m_pWindow = window;
  const HWND created =
      window->Create(MenuWindow(), L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, RECT{0, 0, 0, 0});
  if (!created && m_pWindow == window) {
    // Not even a first message: nothing will delete it.
    m_pWindow = nullptr;
    delete window;
  }
}

void CMenuElementUI::OpenSubmenu(bool selectFirst) {
  BroadcastMenuCommand(kCloseMenusBelowWindow, MenuWindow());
  CreateMenuWnd();
  if (selectFirst && m_pWindow) m_pWindow->SelectFirstItem();
  Invalidate();
}

void CMenuElementUI::Choose() {
  const HWND window = MenuWindow();
  if (m_pManager) m_pManager->SendNotify(this, kNotifyItemClick);
  BroadcastMenuCommand(kCloseAllMenus, window);
}

void CMenuElementUI::DoEvent(TEventUI& event) {
  if (m_bHot) Invalidate();
  switch (event.Type) {
    case kEventMouseEnter:
      CListContainerElementUI::DoEvent(event);
      if (m_pWindow) return;
      if (m_pOwner) m_pOwner->SelectItem(m_iIndex, false);
      if (IsEnabled()) {
        BroadcastMenuCommand(kCloseMenusBelowWindow, MenuWindow());
        if (HasSubItems()) CreateMenuWnd();
      }
      return;
    case kEventButtonUp:
    case kEventRButtonUp:
      if (!IsEnabled()) return;
      CListContainerElementUI::DoEvent(event);
      if (m_pWindow) return;
      // A press dragged off the item, or cancelled, chooses nothing.
      if (!RectContains(m_rcItem, event.ptMouse)) return;
      if (HasSubItems()) {
        OpenSubmenu(false);
        return;
      }
      Choose();
      return;
    case kEventButtonDown:
    case kEventRButtonDown:
      if (!IsEnabled()) return;
      if (!HasSubItems()) Select();
      Invalidate();
      return;
    case kEventKeyDown:
      if (HasSubItems() && event.chKey == VK_RETURN) {
        if (IsEnabled()) OpenSubmenu(true);
        return;
      }
      break;
    default:
      break;
  }
  CListContainerElementUI::DoEvent(event);
}

bool CMenuElementUI::Activate() {
  if (!IsSelected() || !IsVisible() || !IsEnabled()) return false;
  if (HasSubItems()) {
    OpenSubmenu(true);
    return true;
  }
  const HWND window = MenuWindow();
  if (!CListContainerElementUI::Activate()) return false;
  if (!m_pWindow) BroadcastMenuCommand(kCloseAllMenus, window);
  return true;
}

void CMenuElementUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  if (name == L"iconnormalimage") {
    m_sIconNormal = value;
  } else if (name == L"iconhotimage") {
    m_sIconHot = value;
  } else if (name == L"iconcheckednormalimage") {
    m_sIconCheckedNormal = value;
  } else if (name == L"iconcheckedhotimage") {
    m_sIconCheckedHot = value;
  } else if (name == L"id") {
    m_nId = _wtoi(std::wstring(value).c_str());
  } else if (name == L"checked") {
    SetChecked(ParseBool(value));
  } else {
    CListContainerElementUI::SetAttribute(name, value);
  }
}

SIZE CMenuElementUI::EstimateSize(SIZE szAvailable) {
  SIZE sz{};
  for (CControlUI* c : m_items) {
    if (AsMenuElement(c) || !c->IsVisible()) continue;
    const SIZE child = c->EstimateSize(szAvailable);
    sz.cy += child.cy;
    sz.cx = std::max(sz.cx, child.cx);
  }
  if (sz.cy == 0 && m_pOwner && m_pManager) {
    const TListInfoUI* info = m_pOwner->GetListInfo();
    const RECT pad = info->rcTextPadding;
    RECT rc{0, 0, std::max<long>(szAvailable.cx, GetFixedWidth()), 9999};
    rc.left += pad.left;
    rc.right -= pad.right;
    const UINT style = (info->uTextStyle | DT_SINGLELINE | DT_CALCRECT) & ~(DT_CENTER | DT_RIGHT);
    if (info->bShowHtml) {
      CRenderEngine::DrawHtmlText(m_pManager->GetPaintDC(), m_pManager, rc, m_sText, 0, info->nFont, style);
    } else {
      CRenderEngine::DrawText(m_pManager->GetPaintDC(), m_pManager, rc, m_sText, 0, info->nFont, style);
    }
    if (m_sText.empty()) rc.right = rc.left;
    sz.cx = (rc.right - rc.left) + pad.left + pad.right + 5;
    sz.cy = (rc.bottom - rc.top) + pad.top + pad.bottom;
  }
  // 25 pixels high (at 96 DPI) unless the skin says otherwise.
  sz.cy = GetFixedHeight() > 0 ? GetFixedHeight() : ScaleSkin(kDefaultItemHeight);
  if (GetFixedWidth() > 0) sz.cx = GetFixedWidth();
  sz.cx = std::max<long>(sz.cx, GetMinWidth());
  return sz;
}

void CMenuElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  const TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
  if (!info || !info->bShowHtml) {
    CListContainerElementUI::DrawItemText(hDC, rcItem);
    return;
  }
  if (m_sText.empty()) return;
  // The same colours by state as a plain item, drawn as markup.
  const DWORD color = !IsEnabled() ? info->dwDisabledTextColor
                      : m_bSelected ? info->dwSelectedTextColor
                      : m_bHot      ? info->dwHotTextColor
                                    : info->dwTextColor;
  RECT rc = RectShrink(rcItem, info->rcTextPadding);
  CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, info->nFont, info->uTextStyle | DT_SINGLELINE);
}

bool CMenuElementUI::DrawImageOnce(HDC hDC, std::wstring& desc) {
  if (desc.empty()) return false;
  // A disabled item's icon is dimmed like its text.
  if (DrawImage(hDC, desc, IsEnabled() ? std::wstring_view() : L"fade='90'")) return true;
  desc.clear();  // a broken image is not tried again
  return false;
}

void CMenuElementUI::DrawIcon(HDC hDC) {
  MenuImages& shared = GetMenuImages();
  if (m_bChecked) {
    std::wstring& own = m_bSelected && !m_sIconCheckedHot.empty() ? m_sIconCheckedHot : m_sIconCheckedNormal;
    if (!own.empty()) {
      DrawImageOnce(hDC, own);
      return;
    }
    DrawImageOnce(hDC, m_bSelected && !shared.checkHot.empty() ? shared.checkHot : shared.checkNormal);
    return;
  }
  DrawImageOnce(hDC, m_bSelected && !m_sIconHot.empty() ? m_sIconHot : m_sIconNormal);
}

void CMenuElementUI::DrawArrow(HDC hDC) {
  MenuImages& shared = GetMenuImages();
  std::wstring& arrow = m_bSelected && !shared.arrowHot.empty() ? shared.arrowHot : shared.arrowNormal;
  if (arrow.empty() || !m_pManager) return;
  const RECT column{std::max(m_rcItem.left, m_rcItem.right - ScaleSkin(kArrowColumn)), m_rcItem.top, m_rcItem.right,
                    m_rcItem.bottom};
  RECT paint{};
  if (!::IntersectRect(&paint, &m_rcPaint, &column)) return;
  if (!CRenderEngine::DrawImageString(hDC, m_pManager, column, paint, arrow)) arrow.clear();
}

void CMenuElementUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  DrawItemBk(hDC, m_rcItem);
  DrawItemText(hDC, m_rcItem);
  for (CControlUI* c : m_items) {
    if (!AsMenuElement(c) && c->IsVisible()) c->DoPaint(hDC, m_rcPaint);
  }
  DrawIcon(hDC);
  // While the submenu is open its items live in the submenu's window.
  if (HasSubItems() || m_pWindow) DrawArrow(hDC);
}

CMenuDivisionUI::CMenuDivisionUI() { SetEnabled(false); }

std::wstring_view CMenuDivisionUI::GetClass() const { return L"CMenuDivisionUI"; }

void* CMenuDivisionUI::GetInterface(std::wstring_view name) {
  if (name == L"MenuDivision") return this;
  return CMenuElementUI::GetInterface(name);
}

void CMenuDivisionUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!m_pOwner || !::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  const TListInfoUI* info = m_pOwner->GetListInfo();
  if (info->dwBkColor != 0 && (!info->bAlternateBk || m_iIndex % 2 == 0))
    CRenderEngine::DrawColor(hDC, m_rcPaint, info->dwBkColor);
  if (!m_sBkImage.empty()) {
    if (!DrawImage(hDC, m_sBkImage)) m_sBkImage.clear();
    return;
  }
  MenuImages& shared = GetMenuImages();
  if (!shared.division.empty()) {
    if (!DrawImage(hDC, shared.division)) shared.division.clear();
    return;
  }
  if (shared.divisionColor != 0) {
    const int y = (m_rcItem.top + m_rcItem.bottom) / 2;
    const RECT line{m_rcItem.left, y, m_rcItem.right, y + std::max(1, ScaleSkin(1))};
    RECT paint{};
    if (::IntersectRect(&paint, &line, &m_rcPaint)) CRenderEngine::DrawColor(hDC, paint, shared.divisionColor);
  }
}

}  // namespace DuiLib
