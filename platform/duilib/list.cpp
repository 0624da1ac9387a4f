#include "duilib/list.h"

#include <algorithm>

#include "duilib/accessible_control.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "duilib/scrollbar.h"

namespace DuiLib {

namespace {
IListItemUI* AsListItem(CControlUI* c) {
  return c ? static_cast<IListItemUI*>(c->GetInterface(L"ListItem")) : nullptr;
}
}  // namespace

CListUI::CListUI() {
  m_header.SetManager(nullptr, this, false);
  EnableScrollBar(true, false);
}

std::wstring_view CListUI::GetClass() const { return L"ListUI"; }

void* CListUI::GetInterface(std::wstring_view name) {
  if (name == L"List") return this;
  if (name == L"IListOwner") return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

bool CListUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CVerticalLayoutUI::AddAt(pControl, iIndex)) return false;
  if (IListItemUI* item = AsListItem(pControl)) item->SetOwner(this);
  if (m_iCurSel >= iIndex) ++m_iCurSel;
  ReindexFrom(iIndex);
  return true;
}

bool CListUI::Remove(CControlUI* pControl) {
  const int index = GetItemIndex(pControl);
  return index >= 0 && RemoveAt(index);
}

bool CListUI::RemoveAt(int iIndex) {
  if (!GetItemAt(iIndex)) return false;
  if (iIndex == m_iCurSel) {
    m_iCurSel = -1;
  } else if (iIndex < m_iCurSel) {
    --m_iCurSel;
  }
  if (!CVerticalLayoutUI::RemoveAt(iIndex)) return false;
  ReindexFrom(iIndex);
  return true;
}

void CListUI::RemoveAll() {
  m_iCurSel = -1;
  CVerticalLayoutUI::RemoveAll();
}

bool CListUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int from = GetItemIndex(pControl);
  CControlUI* selected = GetItemAt(m_iCurSel);
  if (!CVerticalLayoutUI::SetItemIndex(pControl, iIndex)) return false;
  ReindexFrom(std::min(from, iIndex));
  if (selected) m_iCurSel = GetItemIndex(selected);
  return true;
}

void CListUI::ReindexFrom(int iIndex) {
  for (int i = std::max(0, iIndex); i < GetCount(); ++i) {
    if (IListItemUI* item = AsListItem(m_items[static_cast<size_t>(i)])) item->SetIndex(i);
  }
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus) {
  if (iIndex == m_iCurSel && iIndex >= 0) {
    if (bTakeFocus) {
      if (CControlUI* c = GetItemAt(iIndex)) c->SetFocus();
    }
    return true;
  }
  const int old = m_iCurSel;
  m_iCurSel = -1;
  if (IListItemUI* item = AsListItem(GetItemAt(old))) item->Select(false);
  if (iIndex < 0) return false;
  CControlUI* c = GetItemAt(iIndex);
  IListItemUI* item = AsListItem(c);
  if (!item || !c->IsVisible() || !c->IsEnabled()) return false;
  m_iCurSel = iIndex;
  item->Select(true);
  EnsureVisible(iIndex);
  if (bTakeFocus) c->SetFocus();
  NotifyAccessibleEvent(EVENT_OBJECT_SELECTION, c);
  // A reader follows the keyboard through a list that has the focus, or
  // through a menu, whose list takes the arrows without holding the focus.
  if (!bTakeFocus && m_pManager && (m_pManager->GetFocus() == this || !m_pManager->GetFocus()))
    NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, c);
  if (m_pManager) m_pManager->SendNotify(this, kNotifyItemSelect, static_cast<WPARAM>(iIndex), old);
  return true;
}

int CListUI::FindSelectable(int iIndex, bool bForward) const { return CVerticalLayoutUI::FindSelectable(iIndex, bForward); }

bool CListContainerElementUI::GetFocusRingRect(RECT& rc) {
  rc = m_rcItem;
  return !::IsRectEmpty(&rc);
}

bool CListUI::GetFocusRingRect(RECT& rc) {
  CControlUI* item = GetItemAt(m_iCurSel);
  if (!item || !item->IsVisible()) return CVerticalLayoutUI::GetFocusRingRect(rc);
  return ::IntersectRect(&rc, &item->GetPos(), &m_rcItem) != FALSE;
}

void CListUI::EnsureVisible(int iIndex) {
  CControlUI* c = GetItemAt(iIndex);
  if (!c || !m_pVerticalScrollBar || !m_pVerticalScrollBar->IsVisible()) return;
  const RECT view = GetContentRect();
  const RECT& item = c->GetPos();
  SIZE pos = GetScrollPos();
  if (item.top < view.top) {
    pos.cy -= view.top - item.top;
  } else if (item.bottom > view.bottom) {
    pos.cy += item.bottom - view.bottom;
  } else {
    return;
  }
  SetScrollPos(pos);
}

void CListUI::PageUp() {
  CVerticalLayoutUI::PageUp();
}

void CListUI::PageDown() {
  CVerticalLayoutUI::PageDown();
}

void CListUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pParent) m_pParent->DoEvent(event);
    return;
  }
  switch (event.Type) {
    case kEventSetFocus:
    case kEventKillFocus:
      m_bFocused = event.Type == kEventSetFocus;
      return;
    case kEventKeyDown:
      switch (event.chKey) {
        case VK_UP: SelectItem(FindSelectable(m_iCurSel - 1, false), true); return;
        case VK_DOWN: SelectItem(FindSelectable(m_iCurSel + 1, true), true); return;
        case VK_HOME: SelectItem(FindSelectable(0, true), true); return;
        case VK_END: SelectItem(FindSelectable(GetCount() - 1, false), true); return;
        case VK_PRIOR: PageUp(); return;
        case VK_NEXT: PageDown(); return;
        case VK_RETURN:
          if (CControlUI* c = GetItemAt(m_iCurSel)) c->Activate();
          return;
        default: break;
      }
      break;
    case kEventScrollWheel:
      if (m_bScrollSelect) {
        const short delta = static_cast<short>(HIWORD(event.wParam));
        if (delta > 0) {
          SelectItem(FindSelectable(m_iCurSel - 1, false), true);
        } else {
          SelectItem(FindSelectable(m_iCurSel + 1, true), true);
        }
        return;
      }
      break;
    default:
      break;
  }
  CVerticalLayoutUI::DoEvent(event);
}

void CListUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  m_header.SetManager(pManager, this, bInit);
  CVerticalLayoutUI::SetManager(pManager, pParent, bInit);
}

int CListUI::HeaderHeight() {
  if (!m_header.IsVisible() || m_header.GetCount() == 0) return 0;
  const SIZE sz = m_header.EstimateSize(SIZE{GetWidth(), GetHeight()});
  return sz.cy > 0 ? sz.cy : 24;
}

void CListUI::SetPos(RECT rc, bool bNeedInvalidate) {
  const CInvalidateBatchUI batch(GetManager());  // one repaint request for all children
  const int header = HeaderHeight();
  m_rcInset.top += header - m_nAppliedHeader;
  m_nAppliedHeader = header;
  CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
  if (header > 0) {
    const RECT inner = RectShrink(m_rcItem, m_rcInset);
    m_header.SetPos(RECT{inner.left, inner.top - header, inner.right, inner.top}, bNeedInvalidate);
  }
}

void CListUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CVerticalLayoutUI::DoPaint(hDC, rcPaint);
  if (m_nAppliedHeader > 0) m_header.DoPaint(hDC, rcPaint);
}

CControlUI* CListUI::FindControl(const FindControlTest& test, unsigned flags, POINT pt) {
  if (m_nAppliedHeader > 0 && (flags & kFindHitTest) && RectContains(m_header.GetPos(), pt)) {
    if (CControlUI* found = m_header.FindControl(test, flags, pt)) return found;
  }
  if (!(flags & kFindHitTest) && m_header.GetCount() > 0) {
    if (CControlUI* found = m_header.FindControl(test, flags, pt); found && found != &m_header) return found;
  }
  return CVerticalLayoutUI::FindControl(test, flags, pt);
}

void CListUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  DWORD color = 0;
  RECT rc{};
  int n = 0;
  TListInfoUI& info = m_listInfo;
  if (name == L"header") {
    m_header.SetVisible(value != L"hidden" && value != L"false");
  } else if (name == L"itemfont") {
    if (ParseInt(value, n)) info.nFont = n;
  } else if (name == L"itemalign") {
    info.uTextStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (value == L"center") info.uTextStyle |= DT_CENTER;
    else if (value == L"right") info.uTextStyle |= DT_RIGHT;
    else info.uTextStyle |= DT_LEFT;
  } else if (name == L"itemtextpadding") {
    if (ParseRect(value, rc)) info.rcTextPadding = ScaleSkin(rc);
  } else if (name == L"itemtextcolor") {
    if (ParseColor(value, color)) info.dwTextColor = color;
  } else if (name == L"itembkcolor") {
    if (ParseColor(value, color)) info.dwBkColor = color;
  } else if (name == L"itembkimage") {
    info.sBkImage = value;
  } else if (name == L"itemaltbk" || name == L"itemalternatebk") {
    info.bAlternateBk = ParseBool(value);
  } else if (name == L"itemselectedtextcolor") {
    if (ParseColor(value, color)) info.dwSelectedTextColor = color;
  } else if (name == L"itemselectedbkcolor") {
    if (ParseColor(value, color)) info.dwSelectedBkColor = color;
  } else if (name == L"itemselectedimage") {
    info.sSelectedImage = value;
  } else if (name == L"itemhottextcolor") {
    if (ParseColor(value, color)) info.dwHotTextColor = color;
  } else if (name == L"itemhotbkcolor") {
    if (ParseColor(value, color)) info.dwHotBkColor = color;
  } else if (name == L"itemhotimage") {
    info.sHotImage = value;
  } else if (name == L"itemdisabledtextcolor") {
    if (ParseColor(value, color)) info.dwDisabledTextColor = color;
  } else if (name == L"itemdisabledbkcolor") {
    if (ParseColor(value, color)) info.dwDisabledBkColor = color;
  } else if (name == L"itemlinecolor") {
    if (ParseColor(value, color)) info.dwLineColor = color;
  } else if (name == L"itemshowhtml") {
    info.bShowHtml = ParseBool(value);
  } else if (name == L"scrollselect") {
    m_bScrollSelect = ParseBool(value);
  } else {
    CVerticalLayoutUI::SetAttribute(name, value);
  }
}

void CListUI::RescaleDpi(int oldDpi, int newDpi) {
  CVerticalLayoutUI::RescaleDpi(oldDpi, newDpi);
  m_header.RescaleDpi(oldDpi, newDpi);
  RECT& pad = m_listInfo.rcTextPadding;
  pad = RECT{ScaleBetweenDpi(pad.left, oldDpi, newDpi), ScaleBetweenDpi(pad.top, oldDpi, newDpi),
             ScaleBetweenDpi(pad.right, oldDpi, newDpi), ScaleBetweenDpi(pad.bottom, oldDpi, newDpi)};
}

std::wstring_view CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

void* CListContainerElementUI::GetInterface(std::wstring_view name) {
  if (name == L"ListItem") return static_cast<IListItemUI*>(this);
  if (name == L"ListContainerElement") return this;
  return CContainerUI::GetInterface(name);
}

void CListContainerElementUI::SetOwner(CControlUI* pOwner) {
  m_pOwner = pOwner ? static_cast<IListOwnerUI*>(pOwner->GetInterface(L"IListOwner")) : nullptr;
}

bool CListContainerElementUI::Select(bool bSelect) {
  if (!IsEnabled()) return false;
  if (bSelect == m_bSelected) return true;
  m_bSelected = bSelect;
  if (bSelect && m_pOwner) m_pOwner->SelectItem(m_iIndex);
  Invalidate();
  return true;
}

bool CListContainerElementUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager) m_pManager->SendNotify(this, kNotifyItemActivate);
  return true;
}

void CListContainerElementUI::SetVisible(bool bVisible) {
  CContainerUI::SetVisible(bVisible);
  if (!IsVisible() && m_bSelected) {
    m_bSelected = false;
    if (m_pOwner) m_pOwner->SelectItem(-1);
  }
}

void CListContainerElementUI::SetEnabled(bool bEnable) {
  CContainerUI::SetEnabled(bEnable);
  if (!bEnable) m_bHot = false;
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pOwner) {
      m_pOwner->DoEvent(event);
    } else if (m_pParent) {
      m_pParent->DoEvent(event);
    }
    return;
  }
  switch (event.Type) {
    case kEventDblClick:
      if (IsEnabled()) {
        Activate();
        Invalidate();
      }
      return;
    case kEventKeyDown:
      if (IsEnabled() && event.chKey == VK_RETURN) {
        Activate();
        Invalidate();
        return;
      }
      if (m_pOwner) m_pOwner->DoEvent(event);
      return;
    case kEventButtonDown:
    case kEventRButtonDown:
      if (IsEnabled()) {
        if (m_pManager) m_pManager->SendNotify(this, kNotifyItemClick);
        Select();
        Invalidate();
      }
      return;
    case kEventButtonUp:
    case kEventRButtonUp:
      return;
    case kEventMouseEnter:
      if (IsEnabled()) {
        m_bHot = true;
        Invalidate();
      }
      return;
    case kEventMouseLeave:
      // Moving onto a child of the item keeps the item hot.
      if (m_bHot && !RectContains(m_rcItem, event.ptMouse)) {
        m_bHot = false;
        Invalidate();
      }
      return;
    case kEventScrollWheel:
      if (m_pOwner) {
        m_pOwner->DoEvent(event);
        return;
      }
      break;
    default:
      break;
  }
  CContainerUI::DoEvent(event);
}

void CListContainerElementUI::DrawItemBk(HDC hDC, const RECT& rcItem) {
  if (!m_pOwner) return;
  const TListInfoUI* info = m_pOwner->GetListInfo();
  DWORD color = 0;
  const std::wstring* image = nullptr;
  if (!IsEnabled()) {
    color = info->dwDisabledBkColor;
  } else if (m_bSelected) {
    color = info->dwSelectedBkColor;
    image = &info->sSelectedImage;
  } else if (m_bHot) {
    color = info->dwHotBkColor;
    image = &info->sHotImage;
  } else if (!info->bAlternateBk || m_iIndex % 2 == 0) {
    color = info->dwBkColor;
    image = &info->sBkImage;
  }
  RECT paint{};
  if (color != 0 && ::IntersectRect(&paint, &rcItem, &m_rcPaint)) CRenderEngine::DrawColor(hDC, paint, color);
  if (image && !image->empty()) DrawImage(hDC, *image);
  if (info->dwLineColor != 0) {
    RECT line{rcItem.left, rcItem.bottom - 1, rcItem.right, rcItem.bottom - 1};
    CRenderEngine::DrawLine(hDC, line, 1, info->dwLineColor);
  }
}

void CListContainerElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  if (m_sText.empty() || !m_pOwner) return;
  const TListInfoUI* info = m_pOwner->GetListInfo();
  DWORD color = info->dwTextColor;
  if (m_bHot) color = info->dwHotTextColor;
  if (m_bSelected) color = info->dwSelectedTextColor;
  if (!IsEnabled()) color = info->dwDisabledTextColor;
  RECT rc = RectShrink(rcItem, info->rcTextPadding);
  CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, info->nFont, info->uTextStyle | DT_SINGLELINE);
}

void CListContainerElementUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  DrawItemBk(hDC, m_rcItem);
  CContainerUI::DoPaint(hDC, rcPaint);
}

}  // namespace DuiLib
