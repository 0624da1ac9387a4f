#include "duilib/scrollbar.h"

#include <algorithm>

#include "duilib/container.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {

namespace {
constexpr int kDefaultThickness = 12;
constexpr int kMinThumb = 12;
}  // namespace

CScrollBarUI::CScrollBarUI() {
  m_cxyFixed = SIZE{kDefaultThickness, 0};
  m_dwBackColor = 0xFFEAEAEA;
}

std::wstring_view CScrollBarUI::GetClass() const { return L"ScrollBarUI"; }

void* CScrollBarUI::GetInterface(std::wstring_view name) {
  if (name == L"ScrollBar") return this;
  return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetHorizontal(bool bHorizontal) {
  if (m_bHorizontal == bHorizontal) return;
  m_bHorizontal = bHorizontal;
  const int thickness = m_bDefaultThickness ? ScaleByDpi(kDefaultThickness, m_nThicknessDpi)
                                            : std::max(m_cxyFixed.cx, m_cxyFixed.cy);
  m_cxyFixed = bHorizontal ? SIZE{0, thickness} : SIZE{thickness, 0};
  NeedParentUpdate();
}

void CScrollBarUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  CControlUI::SetManager(pManager, pParent, bInit);
  if (!m_bDefaultThickness || !pManager || pManager->GetDpi() == m_nThicknessDpi) return;
  m_nThicknessDpi = pManager->GetDpi();
  const int thickness = ScaleByDpi(kDefaultThickness, m_nThicknessDpi);
  m_cxyFixed = m_bHorizontal ? SIZE{0, thickness} : SIZE{thickness, 0};
}

void CScrollBarUI::RescaleDpi(int oldDpi, int newDpi) {
  CControlUI::RescaleDpi(oldDpi, newDpi);
  m_nThicknessDpi = newDpi;
}

void CScrollBarUI::SetScrollRange(int nRange) {
  nRange = std::max(0, nRange);
  if (m_nRange == nRange) return;
  m_nRange = nRange;
  if (m_nScrollPos > m_nRange) m_nScrollPos = m_nRange;
  UpdateThumb();
}

void CScrollBarUI::SetScrollPos(int nPos) {
  nPos = std::clamp(nPos, 0, m_nRange);
  if (m_nScrollPos == nPos) return;
  m_nScrollPos = nPos;
  UpdateThumb();
}

int CScrollBarUI::PageSize() const noexcept {
  if (!m_pOwner) return 1;
  const RECT& rc = m_pOwner->GetPos();
  return std::max<int>(1, m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top);
}

void CScrollBarUI::UpdateThumb() {
  const RECT& rc = m_rcItem;
  const int track = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
  const int page = PageSize();
  int thumb = m_nRange > 0 ? static_cast<int>(static_cast<long long>(track) * page / (page + m_nRange)) : track;
  thumb = std::min(track, std::max(kMinThumb, thumb));
  const int travel = track - thumb;
  const int offset = m_nRange > 0 ? static_cast<int>(static_cast<long long>(travel) * m_nScrollPos / m_nRange) : 0;
  if (m_bHorizontal) {
    m_rcThumb = RECT{rc.left + offset, rc.top, rc.left + offset + thumb, rc.bottom};
  } else {
    m_rcThumb = RECT{rc.left, rc.top + offset, rc.right, rc.top + offset + thumb};
  }
  Invalidate();
}

void CScrollBarUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  UpdateThumb();
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  if (!IsEnabled()) return;
  switch (event.Type) {
    case kEventButtonDown:
    case kEventDblClick:
      if (RectContains(m_rcThumb, event.ptMouse)) {
        m_bDragging = true;
        m_ptDragStart = event.ptMouse;
        m_nDragStartPos = m_nScrollPos;
      } else if (m_pOwner) {
        const bool before = m_bHorizontal ? event.ptMouse.x < m_rcThumb.left : event.ptMouse.y < m_rcThumb.top;
        if (m_bHorizontal) {
          SIZE sz = m_pOwner->GetScrollPos();
          sz.cx += before ? -PageSize() : PageSize();
          m_pOwner->SetScrollPos(sz);
        } else {
          before ? m_pOwner->PageUp() : m_pOwner->PageDown();
        }
      }
      return;
    case kEventButtonUp:
      m_bDragging = false;
      return;
    case kEventMouseMove:
      if (m_bDragging && m_pOwner) {
        const int track = m_bHorizontal ? GetWidth() : GetHeight();
        const int thumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
        const int travel = std::max(1, track - thumb);
        const int moved = m_bHorizontal ? event.ptMouse.x - m_ptDragStart.x : event.ptMouse.y - m_ptDragStart.y;
        const int pos = m_nDragStartPos + static_cast<int>(static_cast<long long>(moved) * m_nRange / travel);
        SIZE sz = m_pOwner->GetScrollPos();
        (m_bHorizontal ? sz.cx : sz.cy) = pos;
        m_pOwner->SetScrollPos(sz);
      }
      return;
    case kEventMouseEnter:
      m_bHot = true;
      Invalidate();
      return;
    case kEventMouseLeave:
      m_bHot = false;
      Invalidate();
      return;
    case kEventScrollWheel:
      if (m_pOwner) m_pOwner->DoEvent(event);
      return;
    default:
      CControlUI::DoEvent(event);
  }
}

void CScrollBarUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  const std::wstring& image = (m_bHot || m_bDragging) && !m_sThumbHotImage.empty() ? m_sThumbHotImage : m_sThumbImage;
  if (!image.empty() &&
      DrawImage(hDC, m_rcThumb, image))
    return;
  RECT thumb{};
  if (::IntersectRect(&thumb, &m_rcThumb, &m_rcPaint))
    CRenderEngine::DrawColor(hDC, thumb, (m_bHot || m_bDragging) ? m_dwThumbHotColor : m_dwThumbColor);
}

void CScrollBarUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  DWORD color = 0;
  int n = 0;
  if (name == L"hor") {
    SetHorizontal(ParseBool(value));
  } else if (name == L"range") {
    if (ParseInt(value, n)) SetScrollRange(n);
  } else if (name == L"value") {
    if (ParseInt(value, n)) SetScrollPos(n);
  } else if (name == L"linesize") {
    if (ParseInt(value, n)) SetLineSize(ScaleSkin(n));
  } else if (name == L"width" || name == L"height") {
    m_bDefaultThickness = false;
    CControlUI::SetAttribute(name, value);
  } else if (name == L"thumbcolor") {
    if (ParseColor(value, color)) m_dwThumbColor = color;
  } else if (name == L"thumbhotcolor") {
    if (ParseColor(value, color)) m_dwThumbHotColor = color;
  } else if (name == L"thumbimage") {
    m_sThumbImage = value;
  } else if (name == L"thumbhotimage") {
    m_sThumbHotImage = value;
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

}  // namespace DuiLib
