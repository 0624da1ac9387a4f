#include "player/ad_mgr.h"

#include <string>

#include "base/logging.h"
#include "player/module_handle.h"

namespace player {
namespace {

constexpr wchar_t kWindowClass[] = L"OrvaPlayerAuxiliary";
constexpr wchar_t kProductName[] = L"OrvaPlay";
constexpr UINT_PTR kTimerId = 1;
constexpr int kMiniWidth = 240;
constexpr int kMiniHeight = 72;

}  // namespace

AdMgr& AdMgr::Get() noexcept {
  static AdMgr instance;
  return instance;
}

void UnregisterAdMgrWindowClass() noexcept { UnregisterClassW(kWindowClass, ThisModule()); }

bool AdMgr::Start(HINSTANCE, int mode) noexcept {
  if (window_ || (mode != kModeHeartBeat && mode != kModeMiniWindow)) return false;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &AdMgr::WindowProc;
  window_class.hInstance = ThisModule();
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  mode_ = mode;
  beats_ = 0;
  if (mode == kModeHeartBeat) {
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"OrvaPlay heartbeat 0", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, ThisModule(), nullptr);
    if (window_) SetTimer(window_, kTimerId, kHeartBeatIntervalMs, nullptr);
  } else {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kWindowClass, kProductName, WS_POPUP | WS_BORDER,
                              work.right - kMiniWidth - 8, work.bottom - kMiniHeight - 8, kMiniWidth, kMiniHeight,
                              nullptr, nullptr, ThisModule(), nullptr);
    if (window_) {
      SetTimer(window_, kTimerId, kMiniWindowMs, nullptr);
      ShowWindow(window_, SW_SHOWNOACTIVATE);
      UpdateWindow(window_);
    }
  }
  if (!window_) {
    mode_ = 0;
    return false;
  }
  return true;
}

void AdMgr::Stop() noexcept {
  if (window_) {
    HWND window = window_;
    window_ = nullptr;
    DestroyWindow(window);
  }
  mode_ = 0;
  beats_ = 0;
}

void AdMgr::OnTimer(HWND window) {
  if (mode_ == kModeHeartBeat) {
    ++beats_;
    const std::wstring title = L"OrvaPlay heartbeat " + std::to_wstring(beats_);
    SetWindowTextW(window, title.c_str());
    LOG_INFO_MSG(title);
    if (beats_ < kHeartBeats) return;
  }
  KillTimer(window, kTimerId);
  DestroyWindow(window);
}

LRESULT CALLBACK AdMgr::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  AdMgr& self = Get();
  switch (message) {
    case WM_TIMER:
      if (wparam == kTimerId) self.OnTimer(window);
      return 0;
    case WM_LBUTTONUP:
      if (self.mode_ == kModeMiniWindow) DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0xF0, 0xF0, 0xF0));
      DrawTextW(dc, kProductName, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      // The mode ended by itself: end the caller's message loop. A window
      // closed by Stop posts nothing, so no stray WM_QUIT is left behind.
      if (self.window_ == window) {
        self.window_ = nullptr;
        PostQuitMessage(0);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace player
