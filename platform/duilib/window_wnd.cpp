#include "duilib/window_wnd.h"

#include "base/logging.h"
#include "duilib/paint_manager.h"

namespace DuiLib {

namespace {
// Window property naming the object of a window made by this class.
constexpr wchar_t kWindowObjectProp[] = L"DuiLib.CWindowWnd";
}  // namespace

CWindowWnd::~CWindowWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    ::RemovePropW(hWnd, kWindowObjectProp);
    ::DestroyWindow(hWnd);
  }
}

void CWindowWnd::Close(UINT nRet) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  ::PostMessageW(m_hWnd, WM_CLOSE, static_cast<WPARAM>(nRet), 0);
}

const wchar_t* CWindowWnd::GetSuperClassName() const { return nullptr; }

UINT CWindowWnd::GetClassStyle() const { return 0; }

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::CallWindowProcW(m_oldWndProc, m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND) {}

CWindowWnd* CWindowWnd::FromHandle(HWND hWnd) noexcept {
  if (!hWnd) return nullptr;
  return static_cast<CWindowWnd*>(::GetPropW(hWnd, kWindowObjectProp));
}

bool CWindowWnd::RegisterWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = GetClassStyle();
  wc.lpfnWndProc = &CWindowWnd::WindowProc;
  wc.hInstance = CPaintManagerUI::GetInstance();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = GetWindowClassName();
  const ATOM atom = ::RegisterClassExW(&wc);
  return atom != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindowWnd::RegisterSuperclass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
      !::GetClassInfoExW(CPaintManagerUI::GetInstance(), GetSuperClassName(), &wc)) {
    LOG_ERROR_MSG(L"Unknown window class to subclass");
    return false;
  }
  m_oldWndProc = wc.lpfnWndProc;
  wc.lpfnWndProc = &CWindowWnd::WindowProc;
  wc.hInstance = CPaintManagerUI::GetInstance();
  wc.lpszClassName = GetWindowClassName();
  const ATOM atom = ::RegisterClassExW(&wc);
  return atom != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT& rc,
                        HMENU hMenu) {
  return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                hMenu);
}

HWND CWindowWnd::Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy, HMENU hMenu) {
  if (m_hWnd) return nullptr;  // one window per object
  const bool registered = GetSuperClassName() ? RegisterSuperclass() : RegisterWindowClass();
  if (!registered) return nullptr;
  m_hWnd = ::CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName ? pstrName : L"", dwStyle, x, y, cx, cy,
                             hwndParent, hMenu, CPaintManagerUI::GetInstance(), this);
  if (!m_hWnd) LOG_ERROR_MSG(L"Window not created: " + std::to_wstring(::GetLastError()));
  return m_hWnd;
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* self = nullptr;
  if (uMsg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<LPCREATESTRUCTW>(lParam);
    self = static_cast<CWindowWnd*>(cs->lpCreateParams);
    if (self) {
      self->m_hWnd = hWnd;
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      ::SetPropW(hWnd, kWindowObjectProp, self);
    }
  } else {
    self = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg == WM_NCDESTROY && self) {
      // The window's own handling (and its paint manager) sees the last
      // message too, then the object lets go of the handle.
      const LRESULT result = self->HandleMessage(uMsg, wParam, lParam);
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
      ::RemovePropW(hWnd, kWindowObjectProp);
      self->m_hWnd = nullptr;
      self->m_pModalResult = nullptr;
      self->OnFinalMessage(hWnd);  // may delete self
      return result;
    }
  }
  if (!self) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE && self->m_pModalResult) *self->m_pModalResult = static_cast<UINT>(wParam);
  return self->HandleMessage(uMsg, wParam, lParam);
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
  if (!m_hWnd) return;
  ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal() { return RunModal(ModalQuit::kRepostItsCode); }

UINT CWindowWnd::RunModal(ModalQuit quitRepost, const std::function<void()>& shown) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return 0;
  const HWND self = m_hWnd;
  const HWND owner = ::GetWindow(self, GW_OWNER);
  // The window proc writes the close code here, so the result survives an
  // object that deletes itself when its window goes, or that its owner
  // deletes from a click.
  UINT result = 0;
  m_pModalResult = &result;
  ::ShowWindow(self, SW_SHOWNORMAL);
  if (owner) ::EnableWindow(owner, FALSE);
  if (shown) shown();
  // From here on only locals: the object may be gone after any dispatch.
  bool quit = false;
  int quitCode = 0;
  MSG msg{};
  while (::IsWindow(self)) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
      LOG_ERROR_MSG(L"the modal loop cannot read its messages (" + std::to_wstring(::GetLastError()) + L")");
      break;
    }
    if (got == 0) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (msg.message == WM_CLOSE && msg.hwnd == self && owner) {
      // The owner comes back before the dialog goes, so the focus returns to it.
      ::EnableWindow(owner, TRUE);
      ::SetFocus(owner);
    }
    if (!CPaintManagerUI::TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  // A loop that ended early takes its window with it: a modal run never
  // leaves the window behind.
  if (::IsWindow(self)) ::DestroyWindow(self);
  if (::IsWindow(self)) m_pModalResult = nullptr;
  if (quit) ::PostQuitMessage(quitRepost == ModalQuit::kRepostZero ? 0 : quitCode);  // the outer loop must end too
  if (owner) {
    ::EnableWindow(owner, TRUE);
    ::SetFocus(owner);
  }
  return result;
}

void CWindowWnd::CenterWindow() {
  if (!m_hWnd) return;
  RECT rcWnd{};
  ::GetWindowRect(m_hWnd, &rcWnd);
  const int w = rcWnd.right - rcWnd.left, h = rcWnd.bottom - rcWnd.top;
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT work = mi.rcWork;
  RECT center = work;
  if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &center);
  int x = (center.left + center.right) / 2 - w / 2;
  int y = (center.top + center.bottom) / 2 - h / 2;
  if (x + w > work.right) x = work.right - w;
  if (y + h > work.bottom) y = work.bottom - h;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  if (!m_hWnd) return;
  RECT rc{};
  ::GetClientRect(m_hWnd, &rc);
  if (cx >= 0) rc.right = cx;
  if (cy >= 0) rc.bottom = cy;
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&rc, style, ::GetMenu(m_hWnd) != nullptr, exStyle);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
}

}  // namespace DuiLib
