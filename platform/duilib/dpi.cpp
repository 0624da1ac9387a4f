#include "duilib/dpi.h"

#include <cstdlib>

namespace DuiLib {

int ScaleBetweenDpi(int value, int fromDpi, int toDpi) noexcept {
  if (fromDpi <= 0 || toDpi <= 0 || fromDpi == toDpi) return value;
  // Rounded half away from zero, so a length and its negative scale alike.
  const long long scaled = (static_cast<long long>(std::abs(value)) * toDpi * 2 + fromDpi) / (fromDpi * 2LL);
  return value < 0 ? -static_cast<int>(scaled) : static_cast<int>(scaled);
}

RECT ScaleByDpi(const RECT& rc, int dpi) noexcept {
  return RECT{ScaleByDpi(rc.left, dpi), ScaleByDpi(rc.top, dpi), ScaleByDpi(rc.right, dpi),
              ScaleByDpi(rc.bottom, dpi)};
}

SIZE ScaleByDpi(SIZE sz, int dpi) noexcept { return SIZE{ScaleByDpi(sz.cx, dpi), ScaleByDpi(sz.cy, dpi)}; }

int GetWindowDpi(HWND hWnd) noexcept {
  // Looked up at run time: older systems have no GetDpiForWindow.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && hWnd) {
    const UINT dpi = getDpiForWindow(hWnd);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : kDefaultDpi;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace DuiLib
