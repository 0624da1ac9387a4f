#include "program/save_timer.h"

#include <utility>

#include "base/logging.h"

namespace app {
namespace {
constexpr UINT_PTR kSaveTimerId = 1;
}  // namespace

TimerSaveScheduler::TimerSaveScheduler(std::function<void()> save, UINT delay_ms)
    : save_(std::move(save)), delay_ms_(delay_ms) {}

TimerSaveScheduler::~TimerSaveScheduler() {
  if (window_) ::KillTimer(window_.hwnd(), kSaveTimerId);
}

bool TimerSaveScheduler::EnsureWindow() {
  if (window_) return true;
  const bool created = window_.Create([this](UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    if (message != WM_TIMER || wparam != kSaveTimerId) return false;
    OnTimer();
    *result = 0;
    return true;
  });
  if (!created) LOG_ERROR_MSG(L"cannot create the play-list save timer window");
  return created;
}

void TimerSaveScheduler::Schedule() {
  if (pending_ || !EnsureWindow()) return;
  if (::SetTimer(window_.hwnd(), kSaveTimerId, delay_ms_, nullptr)) pending_ = true;
}

void TimerSaveScheduler::Cancel() {
  if (window_ && pending_) ::KillTimer(window_.hwnd(), kSaveTimerId);
  pending_ = false;
}

void TimerSaveScheduler::OnTimer() {
  ::KillTimer(window_.hwnd(), kSaveTimerId);
  pending_ = false;
  if (save_) save_();
}

}  // namespace app
