#include "base/message_window.h"

#include <mutex>
#include <utility>

namespace base::win {
namespace {

constexpr wchar_t kClassName[] = L"OrvaMessageWindow";

// The module this file is linked into: the class must be registered for it,
// not for the process's executable, when it lives in a DLL.
HINSTANCE ThisModule() noexcept {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

std::mutex g_class_lock;
int g_live_windows = 0;  // guarded by g_class_lock

bool AcquireClass(WNDPROC proc) {
  std::lock_guard<std::mutex> hold(g_class_lock);
  if (g_live_windows == 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kClassName;
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  ++g_live_windows;
  return true;
}

void ReleaseClass() noexcept {
  std::lock_guard<std::mutex> hold(g_class_lock);
  if (--g_live_windows == 0) ::UnregisterClassW(kClassName, ThisModule());
}

}  // namespace

MessageWindow::~MessageWindow() { Destroy(); }

bool MessageWindow::Create(Handler handler) {
  Destroy();
  if (!AcquireClass(&MessageWindow::WindowProc)) return false;
  handler_ = std::move(handler);
  hwnd_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), this);
  if (!hwnd_) {
    handler_ = nullptr;
    ReleaseClass();
    return false;
  }
  return true;
}

void MessageWindow::Destroy() noexcept {
  HWND hwnd = std::exchange(hwnd_, nullptr);
  if (!hwnd) return;
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd);
  ReleaseClass();
}

LRESULT CALLBACK MessageWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MessageWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && self->handler_) {
    // The handler may destroy the window (and so clear the user data); keep
    // it alive for the length of the call.
    const Handler handler = self->handler_;
    LRESULT result = 0;
    if (handler(message, wparam, lparam, &result)) return result;
  }
  return ::DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace base::win
