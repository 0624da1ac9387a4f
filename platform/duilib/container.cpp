#include "duilib/container.h"

#include <algorithm>
#include <cstdlib>

#include "duilib/paint_manager.h"
#include "duilib/scrollbar.h"

namespace DuiLib {

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
  // Children go first so that their destroy events still see this parent.
  if (m_bAutoDestroy) {
    auto items = std::move(m_items);
    m_items.clear();
    for (CControlUI* c : items) delete c;
  }
  delete m_pVerticalScrollBar;
  delete m_pHorizontalScrollBar;
}

std::wstring_view CContainerUI::GetClass() const { return L"ContainerUI"; }

void* CContainerUI::GetInterface(std::wstring_view name) {
  if (name == L"IContainer") return static_cast<IContainerUI*>(this);
  if (name == L"Container") return static_cast<CContainerUI*>(this);
  return CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
  if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(iIndex)];
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const {
  const auto it = std::find(m_items.begin(), m_items.end(), pControl);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int from = GetItemIndex(pControl);
  if (from < 0 || iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return false;
  m_items.erase(m_items.begin() + from);
  m_items.insert(m_items.begin() + iIndex, pControl);
  NeedUpdate();
  return true;
}

int CContainerUI::GetCount() const { return static_cast<int>(m_items.size()); }

bool CContainerUI::Add(CControlUI* pControl) { return AddAt(pControl, static_cast<int>(m_items.size())); }

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!pControl || pControl == this || iIndex < 0 || iIndex > static_cast<int>(m_items.size())) return false;
  if (GetItemIndex(pControl) >= 0) return false;
  m_items.insert(m_items.begin() + iIndex, pControl);
  // A tree still being built is initialised as a whole when it is attached.
  if (m_pManager && m_bInited) {
    m_pManager->InitControls(pControl, this);
  } else {
    pControl->SetManager(m_pManager ? m_pManager : pControl->GetManager(), this, false);
  }
  pControl->SetInternVisible(IsVisible());
  NeedUpdate();
  return true;
}

bool CContainerUI::Remove(CControlUI* pControl) {
  const int index = GetItemIndex(pControl);
  if (index < 0) return false;
  return RemoveAt(index);
}

bool CContainerUI::RemoveAt(int iIndex) {
  CControlUI* pControl = GetItemAt(iIndex);
  if (!pControl) return false;
  m_items.erase(m_items.begin() + iIndex);
  if (m_bAutoDestroy) DestroyChild(pControl);
  NeedUpdate();
  return true;
}

bool CContainerUI::TakeOut(CControlUI* pControl) {
  const auto it = std::find(m_items.begin(), m_items.end(), pControl);
  if (!pControl || it == m_items.end()) return false;
  m_items.erase(it);
  if (m_pManager) m_pManager->ReapObjects(pControl);
  pControl->SetManager(pControl->GetManager(), nullptr, false);
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  auto items = std::move(m_items);
  m_items.clear();
  if (m_bAutoDestroy) {
    for (CControlUI* c : items) DestroyChild(c);
  }
  NeedUpdate();
}

void CContainerUI::DestroyChild(CControlUI* pControl) {
  // A child may be removed from inside its own event handler; the manager
  // then deletes it once the current message is done.
  if (m_bDelayedDestroy && m_pManager && m_pManager->GetPaintWindow()) {
    m_pManager->AddDelayedCleanup(pControl);
  } else {
    delete pControl;
  }
}

void CContainerUI::SetInset(RECT rc) {
  if (RectEquals(m_rcInset, rc)) return;
  m_rcInset = rc;
  NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
  if (m_iChildPadding == padding) return;
  m_iChildPadding = padding;
  NeedUpdate();
}

int CContainerUI::FindSelectable(int iIndex, bool bForward) const {
  const int count = GetCount();
  if (count == 0) return -1;
  iIndex = std::clamp(iIndex, 0, count - 1);
  auto selectable = [this](int i) {
    CControlUI* c = m_items[static_cast<size_t>(i)];
    return c->IsVisible() && c->IsEnabled() && c->GetInterface(L"ListItem") != nullptr;
  };
  if (bForward) {
    for (int i = iIndex; i < count; ++i)
      if (selectable(i)) return i;
    return -1;
  }
  for (int i = iIndex; i >= 0; --i)
    if (selectable(i)) return i;
  return -1;
}

CControlUI* CContainerUI::FindSubControlEx(std::wstring_view name) {
  const FindControlTest byName = [name](CControlUI* c) { return c->GetName() == name; };
  for (CControlUI* c : m_items) {
    if (CControlUI* found = c->FindControl(byName, kFindAll)) return found;
  }
  return nullptr;
}

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
  if (bEnableVertical && !m_pVerticalScrollBar) {
    m_pVerticalScrollBar = new CScrollBarUI;  // owned; deleted in the destructor
    m_pVerticalScrollBar->SetOwner(this);
    m_pVerticalScrollBar->SetManager(m_pManager, this, false);
    m_pVerticalScrollBar->SetVisible(false);
  } else if (!bEnableVertical && m_pVerticalScrollBar) {
    delete m_pVerticalScrollBar;
    m_pVerticalScrollBar = nullptr;
  }
  if (bEnableHorizontal && !m_pHorizontalScrollBar) {
    m_pHorizontalScrollBar = new CScrollBarUI;
    m_pHorizontalScrollBar->SetHorizontal(true);
    m_pHorizontalScrollBar->SetOwner(this);
    m_pHorizontalScrollBar->SetManager(m_pManager, this, false);
    m_pHorizontalScrollBar->SetVisible(false);
  } else if (!bEnableHorizontal && m_pHorizontalScrollBar) {
    delete m_pHorizontalScrollBar;
    m_pHorizontalScrollBar = nullptr;
  }
  NeedUpdate();
}

SIZE CContainerUI::GetScrollPos() const {
  SIZE sz{};
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) sz.cy = m_pVerticalScrollBar->GetScrollPos();
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) sz.cx = m_pHorizontalScrollBar->GetScrollPos();
  return sz;
}

SIZE CContainerUI::GetScrollRange() const {
  SIZE sz{};
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) sz.cy = m_pVerticalScrollBar->GetScrollRange();
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
    sz.cx = m_pHorizontalScrollBar->GetScrollRange();
  return sz;
}

void CContainerUI::SetScrollPos(SIZE szPos) {
  const SIZE old = GetScrollPos();
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) m_pVerticalScrollBar->SetScrollPos(szPos.cy);
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
  const SIZE now = GetScrollPos();
  if (now.cx == old.cx && now.cy == old.cy) return;
  SetPos(m_rcItem, false);
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, kNotifyScroll);
}

namespace {
int LineStep(CPaintManagerUI* pm, int configured) {
  if (configured > 0) return configured;
  if (!pm) return 8;
  const TFontInfo* font = pm->GetDefaultFontInfo();
  return (font ? font->tm.tmHeight : 0) + 8;
}
}  // namespace

void CContainerUI::LineUp(int nLines) {
  SIZE sz = GetScrollPos();
  sz.cy -= LineStep(m_pManager, m_nLineSize) * nLines;
  SetScrollPos(sz);
}

void CContainerUI::LineDown(int nLines) {
  SIZE sz = GetScrollPos();
  sz.cy += LineStep(m_pManager, m_nLineSize) * nLines;
  SetScrollPos(sz);
}

void CContainerUI::PageUp() {
  SIZE sz = GetScrollPos();
  const RECT rc = GetContentRect();
  sz.cy -= std::max<int>(rc.bottom - rc.top, 1);
  SetScrollPos(sz);
}

void CContainerUI::PageDown() {
  SIZE sz = GetScrollPos();
  const RECT rc = GetContentRect();
  sz.cy += std::max<int>(rc.bottom - rc.top, 1);
  SetScrollPos(sz);
}

void CContainerUI::HomeUp() {
  SIZE sz = GetScrollPos();
  sz.cy = 0;
  SetScrollPos(sz);
}

void CContainerUI::EndDown() {
  SIZE sz = GetScrollPos();
  sz.cy = GetScrollRange().cy;
  SetScrollPos(sz);
}

void CContainerUI::LineLeft() {
  SIZE sz = GetScrollPos();
  sz.cx -= LineStep(m_pManager, m_nLineSize);
  SetScrollPos(sz);
}

void CContainerUI::LineRight() {
  SIZE sz = GetScrollPos();
  sz.cx += LineStep(m_pManager, m_nLineSize);
  SetScrollPos(sz);
}

void CContainerUI::ProcessScrollBar(RECT rc, int cxRequired, int cyRequired) {
  const SIZE posBefore = GetScrollPos();
  bool visibilityChanged = false;
  if (m_pVerticalScrollBar) {
    const int height = rc.bottom - rc.top;
    const bool need = cyRequired > height;
    if (need != m_pVerticalScrollBar->IsOwnVisible()) {
      m_pVerticalScrollBar->SetVisible(need);
      visibilityChanged = true;
    }
    m_pVerticalScrollBar->SetScrollRange(need ? cyRequired - height : 0);
    m_pVerticalScrollBar->SetLineSize(LineStep(m_pManager, m_nLineSize));
  }
  if (m_pHorizontalScrollBar) {
    const int width = rc.right - rc.left;
    const bool need = cxRequired > width;
    if (need != m_pHorizontalScrollBar->IsOwnVisible()) {
      m_pHorizontalScrollBar->SetVisible(need);
      visibilityChanged = true;
    }
    m_pHorizontalScrollBar->SetScrollRange(need ? cxRequired - width : 0);
  }
  // A shrinking range clamps the position (rows removed near the end, the
  // list cleared): the children were placed for the old one.
  const SIZE posAfter = GetScrollPos();
  const bool posChanged = posAfter.cx != posBefore.cx || posAfter.cy != posBefore.cy;
  if ((visibilityChanged || posChanged) && m_nScrollRelayouts < 2) {
    // The content area or offset changed; lay out once more (bounded, so
    // content that only fits without a bar cannot flip it forever).
    ++m_nScrollRelayouts;
    SetPos(m_rcItem, true);
    --m_nScrollRelayouts;
    if (posChanged && m_pManager) m_pManager->SendNotify(this, kNotifyScroll, 0, 0, true);
    return;
  }
  LayoutScrollBars(rc);
}

void CContainerUI::LayoutScrollBars(const RECT&) {
  const RECT inner = RectShrink(m_rcItem, m_rcInset);
  const bool vVisible = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
  const bool hVisible = m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible();
  if (vVisible) {
    const int w = m_pVerticalScrollBar->GetFixedWidth();
    const int hh = hVisible ? m_pHorizontalScrollBar->GetFixedHeight() : 0;
    m_pVerticalScrollBar->SetPos(RECT{inner.right - w, inner.top, inner.right, inner.bottom - hh});
  }
  if (hVisible) {
    const int h = m_pHorizontalScrollBar->GetFixedHeight();
    const int vw = vVisible ? m_pVerticalScrollBar->GetFixedWidth() : 0;
    m_pHorizontalScrollBar->SetPos(RECT{inner.left, inner.bottom - h, inner.right - vw, inner.bottom});
  }
}

RECT CContainerUI::GetContentRect() const {
  RECT rc = RectShrink(m_rcItem, m_rcInset);
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
    rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

void CContainerUI::SetFloatChildPos(CControlUI* pControl) {
  const RECT f = pControl->GetFloatPos();
  const SIZE sz{pControl->GetFixedWidth(), pControl->GetFixedHeight()};
  RECT rc{m_rcItem.left + f.left, m_rcItem.top + f.top, m_rcItem.left + f.left + sz.cx,
          m_rcItem.top + f.top + sz.cy};
  pControl->SetPos(rc);
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  // Init of this container may add children that it initialises itself.
  const auto items = m_items;
  CControlUI::SetManager(pManager, pParent, bInit);
  for (CControlUI* c : items) {
    if (GetItemIndex(c) >= 0) c->SetManager(pManager, this, bInit);
  }
  if (m_pVerticalScrollBar) m_pVerticalScrollBar->SetManager(pManager, this, false);
  if (m_pHorizontalScrollBar) m_pHorizontalScrollBar->SetManager(pManager, this, false);
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate) {
  const CInvalidateBatchUI batch(GetManager());  // one repaint request for all children
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT area = GetContentRect();
  for (CControlUI* c : m_items) {
    if (!c->IsVisible()) continue;
    if (c->IsFloat()) {
      SetFloatChildPos(c);
    } else {
      RECT child = RectShrink(area, c->GetPadding());
      c->SetPos(child);
    }
  }
  LayoutScrollBars(area);
}

void CContainerUI::SetVisible(bool bVisible) {
  CControlUI::SetVisible(bVisible);
  for (CControlUI* c : m_items) c->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible) {
  CControlUI::SetInternVisible(bVisible);
  for (CControlUI* c : m_items) c->SetInternVisible(IsVisible());
}

void CContainerUI::DoEvent(TEventUI& event) {
  if (event.Type == kEventScrollWheel && m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
    const short delta = static_cast<short>(HIWORD(event.wParam));
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == WHEEL_PAGESCROLL) {
      delta > 0 ? PageUp() : PageDown();
    } else {
      const int n = std::max(1, static_cast<int>(lines) * std::abs(static_cast<int>(delta)) / WHEEL_DELTA);
      delta > 0 ? LineUp(n) : LineDown(n);
    }
    return;
  }
  CControlUI::DoEvent(event);
}

void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT paint{};
  if (!::IntersectRect(&paint, &rcPaint, &m_rcItem)) return;
  CControlUI::DoPaint(hDC, rcPaint);
  const RECT content = GetContentRect();
  RECT clip{};
  if (!m_items.empty() && ::IntersectRect(&clip, &paint, &content)) {
    // Children draw inside their own rectangles; the DC is clipped only when
    // one reaches out of the content area (scrolled, or larger than it).
    bool overflow = false;
    for (CControlUI* c : m_items) {
      if (c->IsVisible() && !RectContainsRect(content, c->GetPos())) {
        overflow = true;
        break;
      }
    }
    const int saved = overflow ? ::SaveDC(hDC) : 0;
    if (overflow) ::IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
    for (CControlUI* c : m_items) {
      if (!c->IsVisible()) continue;
      const RECT& pos = c->GetPos();
      if (!RectsIntersect(pos, clip)) continue;
      c->DoPaint(hDC, clip);
    }
    if (overflow) ::RestoreDC(hDC, saved);
  }
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) m_pVerticalScrollBar->DoPaint(hDC, paint);
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) m_pHorizontalScrollBar->DoPaint(hDC, paint);
}

void CContainerUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  RECT rc{};
  int n = 0;
  if (name == L"inset") {
    if (ParseRect(value, rc)) SetInset(ScaleSkin(rc));
  } else if (name == L"childpadding") {
    if (ParseInt(value, n)) SetChildPadding(ScaleSkin(n));
  } else if (name == L"mousechild") {
    SetMouseChildEnabled(ParseBool(value));
  } else if (name == L"autodestroy") {
    SetAutoDestroy(ParseBool(value));
  } else if (name == L"vscrollbar") {
    EnableScrollBar(ParseBool(value), m_pHorizontalScrollBar != nullptr);
  } else if (name == L"hscrollbar") {
    EnableScrollBar(m_pVerticalScrollBar != nullptr, ParseBool(value));
  } else if (name == L"linesize") {
    if (ParseInt(value, n)) m_nLineSize = ScaleSkin(n);
  } else if (name == L"vscrollbarstyle") {
    EnableScrollBar(true, m_pHorizontalScrollBar != nullptr);
    m_pVerticalScrollBar->ApplyAttributeList(value);
  } else if (name == L"hscrollbarstyle") {
    EnableScrollBar(m_pVerticalScrollBar != nullptr, true);
    m_pHorizontalScrollBar->ApplyAttributeList(value);
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CContainerUI::RescaleDpi(int oldDpi, int newDpi) {
  CControlUI::RescaleDpi(oldDpi, newDpi);
  auto len = [oldDpi, newDpi](long& v) { v = ScaleBetweenDpi(static_cast<int>(v), oldDpi, newDpi); };
  len(m_rcInset.left);
  len(m_rcInset.top);
  len(m_rcInset.right);
  len(m_rcInset.bottom);
  m_iChildPadding = ScaleBetweenDpi(m_iChildPadding, oldDpi, newDpi);
  m_nLineSize = ScaleBetweenDpi(m_nLineSize, oldDpi, newDpi);
  for (CScrollBarUI* bar : {m_pVerticalScrollBar, m_pHorizontalScrollBar})
    if (bar) bar->RescaleDpi(oldDpi, newDpi);
  for (CControlUI* c : m_items) c->RescaleDpi(oldDpi, newDpi);
}

CControlUI* CContainerUI::FindControl(const FindControlTest& test, unsigned flags, POINT pt) {
  if ((flags & kFindVisible) && !IsVisible()) return nullptr;
  if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
  const bool hitTest = (flags & kFindHitTest) != 0;
  // A container with mouse="false" is not hit itself; its children are.
  const bool canHitSelf = !hitTest || m_bMouseEnabled;
  if (hitTest) {
    if (!RectContains(m_rcItem, pt)) return nullptr;
    if (!m_bMouseChildEnabled) return canHitSelf && test(this) ? this : nullptr;
  }
  if ((flags & kFindMeFirst) && canHitSelf && test(this)) return this;
  if (hitTest) {
    for (CScrollBarUI* bar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
      if (bar && bar->IsVisible() && RectContains(bar->GetPos(), pt)) return test(bar) ? bar : nullptr;
    }
  }
  const RECT content = GetContentRect();
  auto visit = [&](CControlUI* c) -> CControlUI* {
    if (hitTest && !c->IsFloat() && !RectContains(content, pt)) return nullptr;
    return c->FindControl(test, flags, pt);
  };
  if (flags & kFindTopFirst) {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
      if (CControlUI* found = visit(*it)) return found;
  } else {
    for (CControlUI* c : m_items)
      if (CControlUI* found = visit(c)) return found;
  }
  if (!(flags & kFindMeFirst) && canHitSelf && test(this)) return this;
  return nullptr;
}

}  // namespace DuiLib
