#include "duilib/tooltip_window.h"

#include <string>

#include "duilib/dpi.h"
#include "duilib/gdi_handles.h"

namespace DuiLib {

namespace {

constexpr wchar_t kClassName[] = L"OrvaTooltipUI";
constexpr COLORREF kSurface = RGB(0x34, 0x31, 0x2F);
constexpr COLORREF kOutline = RGB(0x3A, 0x37, 0x35);
constexpr COLORREF kText = RGB(0xE6, 0xE3, 0xE0);
// At 96 DPI.
constexpr int kPadX = 8;
constexpr int kPadY = 5;
constexpr int kCorner = 8;  // ellipse of the corners, as the menus have
constexpr int kMaxWidth = 360;
constexpr int kCursorGap = 20;
constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMs = 100;

// The font (not owned) and DPI of the text, kept in the window's extra bytes.
constexpr int kFontSlot = 0;
constexpr int kDpiSlot = sizeof(LONG_PTR);

HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(::GetWindowLongPtrW(hwnd, kFontSlot)); }
int DpiOf(HWND hwnd) {
  const auto dpi = static_cast<int>(::GetWindowLongPtrW(hwnd, kDpiSlot));
  return dpi > 0 ? dpi : kDefaultDpi;
}

std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc{};
  ::GetClientRect(hwnd, &rc);
  const int dpi = DpiOf(hwnd);
  const int corner = ScaleByDpi(kCorner, dpi);
  UniqueHandle<HBRUSH> surface(::CreateSolidBrush(kSurface));
  UniqueHandle<HPEN> outline(::CreatePen(PS_SOLID | PS_INSIDEFRAME, 1, kOutline));
  HGDIOBJ old_brush = ::SelectObject(dc, surface.get());
  HGDIOBJ old_pen = ::SelectObject(dc, outline.get());
  ::RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, corner, corner);
  ::SelectObject(dc, old_pen);
  ::SelectObject(dc, old_brush);
  HGDIOBJ old_font = FontOf(hwnd) ? ::SelectObject(dc, FontOf(hwnd)) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kText);
  RECT text = rc;
  ::InflateRect(&text, -ScaleByDpi(kPadX, dpi), -ScaleByDpi(kPadY, dpi));
  const std::wstring content = TextOf(hwnd);
  ::DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
  if (old_font) ::SelectObject(dc, old_font);
  ::EndPaint(hwnd, &ps);
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      // A menu opened from the button under the tip covers what the tip
      // says: the tip goes.
      if (wParam == kWatchTimer && HasOtherPopup(::GetWindow(hwnd, GW_OWNER), hwnd)) HideTooltipWindow(hwnd);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

struct FindPopup {
  HWND owner;
  HWND except;
  bool found = false;
};

}  // namespace

HWND CreateTooltipWindow(HWND owner, HINSTANCE instance) noexcept {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!::GetClassInfoExW(instance, kClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DROPSHADOW;
    wc.lpfnWndProc = TooltipProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  }
  // Disabled: it never takes input, and it is not an "enabled popup" of its
  // owner (HasOtherPopup).
  return ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                           WS_POPUP | WS_DISABLED, 0, 0, 0, 0, owner, nullptr, instance, nullptr);
}

bool HasOtherPopup(HWND owner, HWND except) noexcept {
  if (!owner) return false;
  FindPopup find{owner, except};
  ::EnumThreadWindows(
      ::GetWindowThreadProcessId(owner, nullptr),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* f = reinterpret_cast<FindPopup*>(param);
        if (hwnd == f->except || hwnd == f->owner || !::IsWindowVisible(hwnd) || !::IsWindowEnabled(hwnd)) return TRUE;
        if (::GetWindow(hwnd, GW_OWNER) != f->owner) return TRUE;
        f->found = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

void ShowTooltipWindow(HWND tooltip, std::wstring_view text, POINT pt, HFONT font, int dpi) noexcept {
  if (!tooltip || text.empty()) return;
  if (HasOtherPopup(::GetWindow(tooltip, GW_OWNER), tooltip)) {
    HideTooltipWindow(tooltip);
    return;
  }
  ::SetWindowLongPtrW(tooltip, kFontSlot, reinterpret_cast<LONG_PTR>(font));
  ::SetWindowLongPtrW(tooltip, kDpiSlot, dpi > 0 ? dpi : kDefaultDpi);
  const std::wstring content(text);
  ::SetWindowTextW(tooltip, content.c_str());
  // The text's size, wrapped at the widest a tip may be.
  RECT measure{0, 0, ScaleByDpi(kMaxWidth, dpi), 0};
  if (HDC dc = ::GetDC(tooltip)) {
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(tooltip, dc);
  }
  const int width = (measure.right - measure.left) + 2 * ScaleByDpi(kPadX, dpi);
  const int height = (measure.bottom - measure.top) + 2 * ScaleByDpi(kPadY, dpi);
  int x = pt.x;
  int y = pt.y + ScaleByDpi(kCursorGap, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    if (x + width > work.right) x = work.right - width;
    if (x < work.left) x = work.left;
    // No room below: above the cursor.
    if (y + height > work.bottom) y = pt.y - ScaleByDpi(4, dpi) - height;
  }
  const int corner = ScaleByDpi(kCorner, dpi);
  ::SetWindowRgn(tooltip, ::CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner), FALSE);
  ::SetWindowPos(tooltip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(tooltip, nullptr, FALSE);
  ::SetTimer(tooltip, kWatchTimer, kWatchMs, nullptr);
}

void HideTooltipWindow(HWND tooltip) noexcept {
  if (!tooltip) return;
  ::KillTimer(tooltip, kWatchTimer);
  ::ShowWindow(tooltip, SW_HIDE);
}

}  // namespace DuiLib
