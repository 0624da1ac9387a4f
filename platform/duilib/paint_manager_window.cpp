// Window-level services of the paint manager: Tab order, tooltips, caption
// and size-box hit testing, round-corner regions.

#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "duilib/control.h"
#include "duilib/paint_manager.h"
#include "duilib/tab_order.h"
#include "duilib/tooltip_window.h"

namespace DuiLib {

namespace {
POINT PointFromLParam(LPARAM lParam) noexcept { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

bool CPaintManagerUI::MoveFocusByTab(bool bForward) {
  if (!m_pRoot) return false;
  std::vector<CControlUI*> stops;
  const auto is_stop = [](CControlUI* c) {
    // "TabStop": a control of its own kind that takes the keyboard (a tree list).
    const bool focusable = c->GetInterface(L"Button") || c->GetInterface(L"Edit") || c->GetInterface(L"List") ||
                           c->GetInterface(L"TabStop");
    return focusable && c->IsKeyboardEnabled();
  };
  m_pRoot->FindControl(
      [&stops, &is_stop](CControlUI* c) {
        // A stop squeezed to nothing cannot be seen where it has the focus.
        if (!is_stop(c) || ::IsRectEmpty(&c->GetPos())) return false;
        // The parts of a stop (the open/close button of a list's row) are
        // worked with the stop's own keys, not reached by Tab.
        for (CControlUI* p = c->GetParent(); p; p = p->GetParent()) {
          if (is_stop(p)) return false;
        }
        stops.push_back(c);
        return false;
      },
      kFindVisible | kFindEnabled | kFindMeFirst);
  if (stops.empty()) return false;
  // Tab follows where the controls show, not the order their layouts were
  // written in (a side column declared after the area beside it).
  std::vector<RECT> places;
  places.reserve(stops.size());
  for (CControlUI* c : stops) places.push_back(c->GetPos());
  std::vector<CControlUI*> ordered;
  ordered.reserve(stops.size());
  for (std::size_t i : ReadingOrder(places)) ordered.push_back(stops[i]);
  stops.swap(ordered);
  const auto it = std::find(stops.begin(), stops.end(), m_pFocus);
  size_t next = 0;
  if (it == stops.end()) {
    next = bForward ? 0 : stops.size() - 1;
  } else {
    const size_t at = static_cast<size_t>(it - stops.begin());
    next = bForward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
  }
  SetFocus(stops[next]);
  return true;
}

void CPaintManagerUI::ShowTooltip(CControlUI* pControl) {
  if (!pControl || pControl->GetToolTip().empty() || !m_hWndPaint) return;
  if (!m_hwndTooltip) m_hwndTooltip = CreateTooltipWindow(m_hWndPaint, GetInstance());
  if (!m_hwndTooltip) return;
  m_sTooltipText = pControl->GetToolTip();
  m_bTooltipAdded = true;
  POINT pt{};
  ::GetCursorPos(&pt);
  const TFontInfo* font = GetDefaultFontInfo();
  ShowTooltipWindow(m_hwndTooltip, m_sTooltipText, pt, font ? font->hFont.get() : nullptr, m_nDpi);
}

void CPaintManagerUI::HideTooltip() {
  if (!m_hwndTooltip || !m_bTooltipAdded) return;
  HideTooltipWindow(m_hwndTooltip);
}

bool CPaintManagerUI::HitTestFrame(LPARAM lParam, LRESULT& lRes) {
  const bool hasCaption = m_rcCaption.bottom > m_rcCaption.top;
  const bool hasSizeBox = m_rcSizeBox.left || m_rcSizeBox.top || m_rcSizeBox.right || m_rcSizeBox.bottom;
  if (!hasCaption && !hasSizeBox) return false;  // the window keeps the system's answer
  POINT pt = PointFromLParam(lParam);
  ::ScreenToClient(m_hWndPaint, &pt);
  RECT client{};
  ::GetClientRect(m_hWndPaint, &client);
  if (hasSizeBox && !::IsZoomed(m_hWndPaint)) {
    const bool left = pt.x < client.left + m_rcSizeBox.left;
    const bool right = pt.x >= client.right - m_rcSizeBox.right;
    if (pt.y < client.top + m_rcSizeBox.top) {
      lRes = left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
      return true;
    }
    if (pt.y >= client.bottom - m_rcSizeBox.bottom) {
      lRes = left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
      return true;
    }
    if (left) {
      lRes = HTLEFT;
      return true;
    }
    if (right) {
      lRes = HTRIGHT;
      return true;
    }
  }
  lRes = HTCLIENT;
  if (hasCaption && pt.x >= client.left + m_rcCaption.left && pt.x < client.right - m_rcCaption.right &&
      pt.y >= m_rcCaption.top && pt.y < m_rcCaption.bottom) {
    // Controls the user works with keep the mouse; the rest drags the window.
    CControlUI* c = FindControl(pt);
    const bool interactive = c && (c->GetInterface(L"Button") || c->GetInterface(L"Edit") ||
                                   c->GetInterface(L"ScrollBar") || c->GetInterface(L"ListItem"));
    if (!interactive) lRes = HTCAPTION;
  }
  return true;
}

void CPaintManagerUI::ApplyRoundCorner() {
  if (!m_hWndPaint || (m_szRoundCorner.cx <= 0 && m_szRoundCorner.cy <= 0) || ::IsIconic(m_hWndPaint)) return;
  RECT rc{};
  ::GetWindowRect(m_hWndPaint, &rc);
  HRGN rgn = ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, m_szRoundCorner.cx,
                                  m_szRoundCorner.cy);
  // The window owns the region once it is set.
  if (rgn && !::SetWindowRgn(m_hWndPaint, rgn, TRUE)) ::DeleteObject(rgn);
}

}  // namespace DuiLib
