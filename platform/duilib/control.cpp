#include "duilib/control.h"

#include <algorithm>

#include "duilib/accessible_control.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {

// An image description as parsed once, with the text it came from.
struct CControlUI::ParsedImage {
  std::wstring desc;
  std::wstring modify;
  TDrawInfo info;
  bool valid = false;
};

CControlUI::CControlUI() : m_nAccessibleId(NewAccessibleId()) {}

void CControlUI::DescribeAccessible(TAccessibleInfo& info) { DescribeByKind(*this, info); }

void CControlUI::DescribeAccessibleChild(CControlUI*, TAccessibleInfo&) {}

bool CControlUI::GetFocusRingRect(RECT& rc) {
  rc = m_rcItem;
  const int outside = ScaleSkin(2);
  ::InflateRect(&rc, outside, outside);
  return true;
}

CControlUI::~CControlUI() {
  OnDestroy(this);
  if (m_pManager) m_pManager->ReapObjects(this);
}

std::wstring_view CControlUI::GetClass() const { return L"ControlUI"; }

void* CControlUI::GetInterface(std::wstring_view name) {
  if (name == L"Control") return this;
  return nullptr;
}

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  if (m_pManager && m_pManager != pManager) m_pManager->ReapObjects(this);
  m_pManager = pManager;
  m_pParent = pParent;
  if (bInit && !m_bInited) {
    m_bInited = true;
    Init();
  }
}

void CControlUI::SetText(std::wstring_view text) {
  if (m_sText == text) return;
  m_sText = text;
  Invalidate();
  // Rows refilled while a list scrolls are new rows, not renamed ones.
  if (!IsInRefill()) NotifyAccessibleEvent(EVENT_OBJECT_NAMECHANGE, this);
}

void CControlUI::SetBkColor(DWORD argb) {
  if (m_dwBackColor == argb) return;
  m_dwBackColor = argb;
  Invalidate();
}

void CControlUI::SetBkImage(std::wstring_view desc) {
  if (m_sBkImage == desc) return;
  m_sBkImage = desc;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD argb) {
  if (m_dwBorderColor == argb) return;
  m_dwBorderColor = argb;
  Invalidate();
}

void CControlUI::SetBorderSize(int size) {
  if (size < 0) size = 0;
  if (m_nBorderSize == size) return;
  m_nBorderSize = size;
  Invalidate();
}

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate) {
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  const RECT old = m_rcItem;
  const bool changed = !RectEquals(old, rc);
  m_rcItem = rc;
  m_bUpdateNeeded = false;
  if (changed && bNeedInvalidate && m_pManager) {
    m_pManager->Invalidate(old);
    m_pManager->Invalidate(m_rcItem);
  }
  if (changed) OnSize(this);
}

void CControlUI::SetPadding(RECT rc) {
  if (RectEquals(m_rcPadding, rc)) return;
  m_rcPadding = rc;
  NeedParentUpdate();
}

void CControlUI::SetFloatPos(RECT rc) {
  const SIZE size{rc.right - rc.left, rc.bottom - rc.top};
  if (RectEquals(m_rcFloat, rc) && m_cxyFixed.cx == size.cx && m_cxyFixed.cy == size.cy) return;
  m_rcFloat = rc;
  m_cxyFixed = size;
  NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int cx) {
  if (cx < 0 || m_cxyFixed.cx == cx) return;
  m_cxyFixed.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0 || m_cxyFixed.cy == cy) return;
  m_cxyFixed.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0 || m_cxyMin.cx == cx) return;
  m_cxyMin.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0 || m_cxyMax.cx == cx) return;
  m_cxyMax.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0 || m_cxyMin.cy == cy) return;
  m_cxyMin.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0 || m_cxyMax.cy == cy) return;
  m_cxyMax.cy = cy;
  NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE) { return m_cxyFixed; }

void CControlUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  const bool wasVisible = IsVisible();
  m_bVisible = bVisible;
  if (m_bFocused && !bVisible && m_pManager) m_pManager->SetFocus(nullptr);
  if (wasVisible != IsVisible()) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool bVisible) {
  m_bInternVisible = bVisible;
  if (!bVisible && m_bFocused && m_pManager) m_pManager->SetFocus(nullptr);
}

void CControlUI::SetEnabled(bool bEnable) {
  if (m_bEnabled == bEnable) return;
  m_bEnabled = bEnable;
  Invalidate();
}

void CControlUI::SetFocus() {
  if (m_pManager) m_pManager->SetFocus(this);
}

void CControlUI::SetFloat(bool bFloat) {
  if (m_bFloat == bFloat) return;
  m_bFloat = bFloat;
  NeedParentUpdate();
}

void CControlUI::Invalidate() {
  if (!IsVisible() || !m_pManager) return;
  // Clip to every ancestor so a scrolled-out child repaints nothing.
  RECT rc = m_rcItem;
  for (CControlUI* p = m_pParent; p; p = p->GetParent()) {
    const RECT& parent = p->GetPos();
    if (!::IntersectRect(&rc, &rc, &parent)) return;
  }
  const unsigned long long serial = m_pManager->GetPaintSerial();
  if (m_pInvalidManager == m_pManager && m_nInvalidPaintSerial == serial && RectEquals(rc, m_rcInvalidated))
    return;  // still in the window's update region (or the open batch)
  m_pManager->Invalidate(rc);
  if (!m_pManager->GetPaintWindow()) return;  // nothing was recorded
  m_pInvalidManager = m_pManager;
  m_nInvalidPaintSerial = serial;
  m_rcInvalidated = rc;
}

bool CControlUI::IsInRefill() const noexcept {
  for (const CControlUI* c = this; c; c = c->m_pParent)
    if (c->m_nRefillDepth > 0) return true;
  return false;
}

void CControlUI::NeedUpdate() {
  if (!IsVisible()) return;
  m_bUpdateNeeded = true;
  // A container refilling its children inside its own SetPos lays them out
  // before that SetPos ends; a request would only cost another pass.
  if (IsInRefill()) return;
  Invalidate();
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
  if (m_pParent) {
    m_pParent->NeedUpdate();
  } else {
    NeedUpdate();
  }
}

void CControlUI::Init() {
  DoInit();
  OnInit(this);
}

void CControlUI::DoInit() {}

void CControlUI::ReleaseTemplate() {
  // A row handed back by its list: the window forgets it and every control
  // inside it (hover, press, focus, timers, queued notifications) before it
  // is destroyed or reused.
  if (auto* container = static_cast<IContainerUI*>(GetInterface(L"IContainer"))) {
    for (int i = 0; i < container->GetCount(); ++i) {
      if (CControlUI* child = container->GetItemAt(i)) child->ReleaseTemplate();
    }
  }
  if (m_pManager) m_pManager->ReapObjects(this);
}

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::Event(TEventUI& event) {
  if (OnEvent(&event)) DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case kEventSetCursor:
      ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
      return;
    case kEventSetFocus:
      m_bFocused = true;
      Invalidate();
      return;
    case kEventKillFocus:
      m_bFocused = false;
      Invalidate();
      return;
    case kEventTimer:
      return;
    default:
      break;
  }
  // Input this control does not use goes to its parent: the wheel over a
  // label scrolls the list that holds it, a press or hover on a row's label
  // reaches the row. event.pSender stays the control that was hit.
  if (m_pParent && (IsMouseEvent(event.Type) || IsKeyEvent(event.Type))) m_pParent->DoEvent(event);
}

void CControlUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  RECT rc{};
  DWORD color = 0;
  int n = 0;
  if (name == L"name") {
    SetName(value);
  } else if (name == L"text") {
    SetText(value);
  } else if (name == L"tooltip") {
    SetToolTip(value);
  } else if (name == L"userdata") {
    SetUserData(value);
  } else if (name == L"pos") {
    if (ParseRect(value, rc)) SetFloatPos(ScaleSkin(rc));
  } else if (name == L"padding") {
    if (ParseRect(value, rc)) SetPadding(ScaleSkin(rc));
  } else if (name == L"width") {
    if (ParseInt(value, n)) SetFixedWidth(ScaleSkin(n));
  } else if (name == L"height") {
    if (ParseInt(value, n)) SetFixedHeight(ScaleSkin(n));
  } else if (name == L"minwidth") {
    if (ParseInt(value, n)) SetMinWidth(ScaleSkin(n));
  } else if (name == L"minheight") {
    if (ParseInt(value, n)) SetMinHeight(ScaleSkin(n));
  } else if (name == L"maxwidth") {
    if (ParseInt(value, n)) SetMaxWidth(ScaleSkin(n));
  } else if (name == L"maxheight") {
    if (ParseInt(value, n)) SetMaxHeight(ScaleSkin(n));
  } else if (name == L"bkcolor") {
    if (ParseColor(value, color)) SetBkColor(color);
  } else if (name == L"bkimage") {
    SetBkImage(value);
  } else if (name == L"bordercolor") {
    if (ParseColor(value, color)) SetBorderColor(color);
  } else if (name == L"bordersize") {
    if (ParseInt(value, n)) SetBorderSize(n > 0 ? std::max(1, ScaleSkin(n)) : n);
  } else if (name == L"visible") {
    SetVisible(ParseBool(value));
  } else if (name == L"enabled") {
    SetEnabled(ParseBool(value));
  } else if (name == L"mouse") {
    SetMouseEnabled(ParseBool(value));
  } else if (name == L"keyboard") {
    SetKeyboardEnabled(ParseBool(value));
  } else if (name == L"float") {
    SetFloat(ParseBool(value));
  }
}

int CControlUI::ScaleSkin(int value) const noexcept { return m_pManager ? m_pManager->Scale(value) : value; }

RECT CControlUI::ScaleSkin(const RECT& rc) const noexcept { return m_pManager ? m_pManager->Scale(rc) : rc; }

void CControlUI::RescaleDpi(int oldDpi, int newDpi) {
  auto len = [oldDpi, newDpi](long& v) { v = ScaleBetweenDpi(static_cast<int>(v), oldDpi, newDpi); };
  auto rect = [&len](RECT& rc) {
    len(rc.left);
    len(rc.top);
    len(rc.right);
    len(rc.bottom);
  };
  len(m_cxyFixed.cx);
  len(m_cxyFixed.cy);
  len(m_cxyMin.cx);
  len(m_cxyMin.cy);
  if (m_cxyMax.cx != 9999) len(m_cxyMax.cx);  // 9999 means "no limit"
  if (m_cxyMax.cy != 9999) len(m_cxyMax.cy);
  rect(m_rcPadding);
  rect(m_rcFloat);
  if (m_nBorderSize > 0) m_nBorderSize = std::max(1, ScaleBetweenDpi(m_nBorderSize, oldDpi, newDpi));
  m_bUpdateNeeded = true;
}

void CControlUI::ApplyAttributeList(std::wstring_view list) {
  // name="value" pairs separated by blanks; values in ' or ".
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && (list[i] == L' ' || list[i] == L'\t' || list[i] == L'\r' || list[i] == L'\n')) ++i;
    const size_t nameStart = i;
    while (i < list.size() && list[i] != L'=' && list[i] != L' ') ++i;
    const std::wstring_view attrName = list.substr(nameStart, i - nameStart);
    while (i < list.size() && list[i] == L' ') ++i;
    if (i >= list.size() || list[i] != L'=') return;
    ++i;
    while (i < list.size() && list[i] == L' ') ++i;
    if (i >= list.size() || (list[i] != L'"' && list[i] != L'\'')) return;
    const wchar_t quote = list[i++];
    const size_t valueStart = i;
    while (i < list.size() && list[i] != quote) ++i;
    if (i >= list.size()) return;
    SetAttribute(attrName, list.substr(valueStart, i - valueStart));
    ++i;
  }
}

CControlUI* CControlUI::FindControl(const FindControlTest& test, unsigned flags, POINT pt) {
  if ((flags & kFindVisible) && !IsVisible()) return nullptr;
  if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
  // A control with mouse="false" is transparent to hit tests.
  if ((flags & kFindHitTest) && (!m_bMouseEnabled || !RectContains(m_rcItem, pt))) return nullptr;
  return test(this) ? this : nullptr;
}

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  PaintStatusImage(hDC);
  PaintText(hDC);
  PaintBorder(hDC);
}

void CControlUI::PaintBkColor(HDC hDC) {
  if (m_dwBackColor != 0) CRenderEngine::DrawColor(hDC, m_rcPaint, m_dwBackColor);
}

void CControlUI::PaintBkImage(HDC hDC) {
  if (m_sBkImage.empty()) return;
  if (!DrawImage(hDC, m_sBkImage)) m_sBkImage.clear();  // a broken image is not retried
}

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hDC) {
  if (m_nBorderSize > 0 && m_dwBorderColor != 0)
    CRenderEngine::DrawRect(hDC, m_rcItem, m_nBorderSize, m_dwBorderColor);
}

const CControlUI::ParsedImage* CControlUI::ParseImageOnce(std::wstring_view desc, std::wstring_view modify) {
  for (const auto& p : m_parsedImages)
    if (p->desc == desc && p->modify == modify) return p.get();
  // A control draws a handful of descriptions (states); a control whose
  // description keeps changing does not grow the list without end.
  constexpr size_t kKept = 8;
  if (m_parsedImages.size() >= kKept) m_parsedImages.erase(m_parsedImages.begin());
  auto parsed = std::make_unique<ParsedImage>();
  parsed->desc = desc;
  parsed->modify = modify;
  parsed->valid = CRenderEngine::ParseImageDescription(desc, modify, parsed->info);
  m_parsedImages.push_back(std::move(parsed));
  return m_parsedImages.back().get();
}

bool CControlUI::DrawImage(HDC hDC, std::wstring_view desc, std::wstring_view modify) {
  return DrawImage(hDC, m_rcItem, desc, modify);
}

bool CControlUI::DrawImage(HDC hDC, const RECT& rcDest, std::wstring_view desc, std::wstring_view modify) {
  const ParsedImage* parsed = ParseImageOnce(desc, modify);
  if (!parsed->valid) return false;
  return CRenderEngine::DrawImageInfo(hDC, m_pManager, rcDest, m_rcPaint, parsed->info);
}

}  // namespace DuiLib
