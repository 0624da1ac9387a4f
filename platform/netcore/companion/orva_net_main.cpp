// OrvaNet.exe: the network companion. It keeps a hidden window that the
// shell finds by class and asks to close when the user has chosen so.
#include <windows.h>

#include "netcore/net_app.h"

namespace {

LRESULT CALLBACK CompanionProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // One companion per session is enough.
  if (FindWindowW(netcore::kCompanionWindowClass, nullptr)) return 0;
  WNDCLASSW wc{};
  wc.lpfnWndProc = CompanionProc;
  wc.hInstance = instance;
  wc.lpszClassName = netcore::kCompanionWindowClass;
  if (!RegisterClassW(&wc)) return 1;
  // A hidden top-level window (not message-only) so FindWindowW sees it.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, netcore::kCompanionWindowClass, L"OrvaNet", WS_POPUP,
                                0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
