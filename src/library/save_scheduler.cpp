#include "library/save_scheduler.h"

#include <utility>

#include "base/logging.h"

namespace {
constexpr UINT_PTR kSaveTimerId = 1;
constexpr wchar_t kWindowClass[] = L"OrvaPlayListSaveTimer";

ATOM RegisterTimerClass(WNDPROC proc) {
  static const ATOM atom = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    return ::RegisterClassExW(&wc);
  }();
  return atom;
}
}  // namespace

TimerSaveScheduler::TimerSaveScheduler(std::function<void()> save, UINT delay_ms)
    : save_(std::move(save)), delay_ms_(delay_ms) {}

TimerSaveScheduler::~TimerSaveScheduler() {
  if (hwnd_) {
    ::KillTimer(hwnd_, kSaveTimerId);
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

bool TimerSaveScheduler::EnsureWindow() {
  if (hwnd_) return true;
  if (!RegisterTimerClass(&TimerSaveScheduler::WndProc)) return false;
  hwnd_ = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            ::GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) {
    LOG_ERROR_MSG(L"cannot create the play-list save timer window");
    return false;
  }
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

void TimerSaveScheduler::Schedule() {
  if (pending_ || !EnsureWindow()) return;
  if (::SetTimer(hwnd_, kSaveTimerId, delay_ms_, nullptr)) pending_ = true;
}

void TimerSaveScheduler::Cancel() {
  if (hwnd_ && pending_) ::KillTimer(hwnd_, kSaveTimerId);
  pending_ = false;
}

void TimerSaveScheduler::OnTimer() {
  ::KillTimer(hwnd_, kSaveTimerId);
  pending_ = false;
  if (save_) save_();
}

LRESULT CALLBACK TimerSaveScheduler::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kSaveTimerId) {
    if (auto* self = reinterpret_cast<TimerSaveScheduler*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      self->OnTimer();
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}
