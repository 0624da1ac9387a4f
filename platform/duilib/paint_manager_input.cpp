// Input routing of the paint manager: mouse, buttons, keys, the wheel, the
// cursor and file drops go to the control they concern; hot tracking, focus
// and capture; the pre-message stage (Tab and Escape).

#include <windows.h>
#include <windowsx.h>

#include "duilib/accessible_control.h"
#include "duilib/control.h"
#include "duilib/file_drop.h"
#include "duilib/focus_ring.h"
#include "duilib/paint_manager.h"
#include "duilib/window_wnd.h"

namespace DuiLib {

namespace {

POINT PointFromLParam(LPARAM lParam) noexcept { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

WORD KeyState() noexcept {
  WORD state = 0;
  if (::GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  if (::GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (::GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
  if (::GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
  return state;
}

}  // namespace

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (OfferToFilters(m_aPreMessageFilters, uMsg, wParam, lParam, lRes)) return true;
  if (uMsg == WM_KEYDOWN && wParam == VK_TAB && m_pRoot) {
    ShowFocusCues(true);
    MoveFocusByTab(::GetKeyState(VK_SHIFT) >= 0);
    lRes = 0;
    return true;
  }
  if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE && m_pRoot) {
    // Escape asks the window to cancel; a dialog closes itself on it.
    SendNotify(m_pRoot, kNotifyCancelDialog, reinterpret_cast<WPARAM>(CWindowWnd::FromHandle(m_hWndPaint)), 0);
  }
  return false;
}

void CPaintManagerUI::DispatchEvent(CControlUI* pControl, TEventUI& event) {
  if (!pControl) return;
  // Disabled controls ignore input; focus and timer events still arrive.
  if ((IsMouseEvent(event.Type) || IsKeyEvent(event.Type)) && event.Type != kEventMouseLeave &&
      !pControl->IsEnabled())
    return;
  event.pSender = pControl;
  if (event.dwTimestamp == 0) event.dwTimestamp = ::GetTickCount();
  pControl->Event(event);
}

void CPaintManagerUI::DispatchMouseEvent(int type, CControlUI* pTarget, POINT pt, WPARAM wParam, LPARAM lParam) {
  TEventUI event;
  event.Type = type;
  event.ptMouse = pt;
  event.wParam = wParam;
  event.lParam = lParam;
  event.wKeyState = static_cast<WORD>(wParam);
  DispatchEvent(pTarget, event);
}

void CPaintManagerUI::SetHotControl(CControlUI* pNew, POINT pt) {
  if (pNew == m_pEventHover) return;
  CControlUI* old = m_pEventHover;
  m_pEventHover = pNew;
  HideTooltip();
  if (old) {
    TEventUI event;
    event.Type = kEventMouseLeave;
    event.ptMouse = pt;
    event.wKeyState = KeyState();
    DispatchEvent(old, event);
  }
  if (pNew && pNew == m_pEventHover) {
    TEventUI event;
    event.Type = kEventMouseEnter;
    event.ptMouse = pt;
    event.wKeyState = KeyState();
    DispatchEvent(pNew, event);
  }
}

void CPaintManagerUI::SetFocus(CControlUI* pControl) {
  if (m_hWndPaint && pControl && ::GetFocus() != m_hWndPaint && !::IsChild(m_hWndPaint, ::GetFocus()))
    ::SetFocus(m_hWndPaint);
  if (pControl == m_pFocus) return;
  CControlUI* old = m_pFocus;
  m_pFocus = nullptr;
  if (old) {
    TEventUI event;
    event.Type = kEventKillFocus;
    event.wParam = reinterpret_cast<WPARAM>(pControl);
    DispatchEvent(old, event);
    SendNotify(old, kNotifyKillFocus);
  }
  if (pControl && pControl->GetManager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
    m_pFocus = pControl;
    TEventUI event;
    event.Type = kEventSetFocus;
    event.wParam = reinterpret_cast<WPARAM>(old);
    DispatchEvent(pControl, event);
    SendNotify(pControl, kNotifySetFocus);
    NotifyAccessibleFocus(this, pControl);
  }
  RefreshFocusRing(this);
}

void CPaintManagerUI::SetCapture() {
  if (m_hWndPaint) ::SetCapture(m_hWndPaint);
  m_bMouseCapture = true;
}

void CPaintManagerUI::ReleaseCapture() {
  m_bMouseCapture = false;
  if (m_hWndPaint && ::GetCapture() == m_hWndPaint) ::ReleaseCapture();
}

bool CPaintManagerUI::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (!m_bMouseTracking) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | TME_HOVER, m_hWndPaint, HOVER_DEFAULT};
    m_bMouseTracking = ::TrackMouseEvent(&tme) != FALSE;
  }
  const POINT pt = PointFromLParam(lParam);
  SetHotControl(FindControl(pt), pt);
  CControlUI* target = m_pEventClick ? m_pEventClick : m_pEventHover;
  if (target) DispatchMouseEvent(kEventMouseMove, target, pt, wParam, lParam);
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnMouseHover(WPARAM wParam, LPARAM lParam) {
  m_bMouseTracking = false;
  const POINT pt = PointFromLParam(lParam);
  CControlUI* c = FindControl(pt);
  if (!c) return false;
  DispatchMouseEvent(kEventMouseHover, c, pt, wParam, lParam);
  ShowTooltip(c);
  return false;
}

bool CPaintManagerUI::OnMouseLeave() {
  m_bMouseTracking = false;
  HideTooltip();
  POINT pt{};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWndPaint, &pt);
  if (!m_bMouseCapture) SetHotControl(nullptr, pt);
  return false;
}

bool CPaintManagerUI::OnLeftButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  HideTooltip();
  ShowFocusCues(false);
  ::SetFocus(m_hWndPaint);
  const POINT pt = PointFromLParam(lParam);
  CControlUI* c = FindControl(pt);
  if (!c || !c->IsEnabled()) return false;
  m_pEventClick = c;
  c->SetFocus();
  SetCapture();
  if (m_pEventClick)
    DispatchMouseEvent(uMsg == WM_LBUTTONDOWN ? kEventButtonDown : kEventDblClick, m_pEventClick, pt, wParam, lParam);
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnLeftButtonUp(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  ReleaseCapture();
  CControlUI* c = m_pEventClick;
  m_pEventClick = nullptr;
  if (!c) return false;
  DispatchMouseEvent(kEventButtonUp, c, PointFromLParam(lParam), wParam, lParam);
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnOtherButton(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const POINT pt = PointFromLParam(lParam);
  CControlUI* c = FindControl(pt);
  if (!c) return false;
  const int type = uMsg == WM_RBUTTONDOWN ? kEventRButtonDown
                   : uMsg == WM_RBUTTONUP ? kEventRButtonUp
                   : uMsg == WM_MBUTTONDOWN ? kEventMButtonDown
                                            : kEventMButtonUp;
  if (uMsg == WM_RBUTTONDOWN && c->IsEnabled()) c->SetFocus();
  DispatchMouseEvent(type, c, pt, wParam, lParam);
  return false;  // the window may still want the message (menus)
}

bool CPaintManagerUI::OnContextMenu(WPARAM wParam, LPARAM lParam) {
  POINT pt = PointFromLParam(lParam);
  ::ScreenToClient(m_hWndPaint, &pt);
  CControlUI* c = FindControl(pt);
  if (!c) return false;
  DispatchMouseEvent(kEventContextMenu, c, pt, wParam, lParam);
  return false;
}

bool CPaintManagerUI::OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  POINT pt = PointFromLParam(lParam);
  ::ScreenToClient(m_hWndPaint, &pt);
  CControlUI* c = FindControl(pt);
  if (!c) return false;
  DispatchMouseEvent(kEventScrollWheel, c, pt, wParam, lParam);
  lRes = 0;
  return true;
}

bool CPaintManagerUI::OnKey(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  // With no control focused, the window's root control takes the keys
  // (its OnEvent subscribers and DoEvent): a menu list moves its
  // selection with the arrows though no item has the focus.
  CControlUI* target = m_pFocus ? m_pFocus : m_pRoot;
  if (!target) return false;
  TEventUI event;
  event.Type = uMsg == WM_KEYDOWN ? kEventKeyDown
               : uMsg == WM_KEYUP ? kEventKeyUp
               : uMsg == WM_CHAR  ? kEventChar
                                  : kEventSysKey;
  event.chKey = static_cast<wchar_t>(wParam);
  event.wParam = wParam;
  event.lParam = lParam;
  event.wKeyState = KeyState();
  if (uMsg == WM_KEYDOWN) ShowFocusCues(true);
  DispatchEvent(target, event);
  RefreshFocusRing(this);  // a key may have moved a list's selection
  lRes = 0;
  return uMsg != WM_SYSKEYDOWN;  // Alt+F4 and menu keys still reach the system
}

bool CPaintManagerUI::OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (LOWORD(lParam) != HTCLIENT) return false;
  POINT pt{};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWndPaint, &pt);
  CControlUI* c = FindControl(pt);
  if (!c) return false;
  TEventUI event;
  event.Type = kEventSetCursor;
  event.ptMouse = pt;
  event.wParam = wParam;
  event.lParam = lParam;
  event.pSender = c;
  c->Event(event);
  lRes = TRUE;
  return true;
}

bool CPaintManagerUI::OnCaptureChanged(WPARAM wParam, LPARAM lParam) {
  if (m_bMouseCapture && reinterpret_cast<HWND>(lParam) != m_hWndPaint) {
    m_bMouseCapture = false;
    if (CControlUI* c = m_pEventClick) {
      m_pEventClick = nullptr;
      // A cancelled press activates nothing.
      DispatchMouseEvent(kEventButtonUp, c, POINT{-1, -1}, wParam, lParam);
    }
  }
  return false;
}

bool CPaintManagerUI::OnDropFiles(WPARAM wParam, LRESULT& lRes) {
  if (!m_pFileDropHandler) return false;
  const TDroppedFiles dropped = TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
  if (!dropped.aPaths.empty()) m_pFileDropHandler->OnFilesDropped(dropped.aPaths, dropped.ptDrop);
  lRes = 0;
  return true;
}

}  // namespace DuiLib
