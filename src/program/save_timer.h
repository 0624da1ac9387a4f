#pragma once
// The library's save scheduler in the running shell: a one-shot timer on a
// message-only window of the thread that first schedules (the UI thread),
// so a burst of changes becomes one write of the play-list file.

#include <windows.h>

#include <functional>

#include "base/message_window.h"
#include "library/save_scheduler.h"

namespace app {

class TimerSaveScheduler final : public ISaveScheduler {
 public:
  TimerSaveScheduler(std::function<void()> save, UINT delay_ms);
  ~TimerSaveScheduler() override;
  TimerSaveScheduler(const TimerSaveScheduler&) = delete;
  TimerSaveScheduler& operator=(const TimerSaveScheduler&) = delete;

  void Schedule() override;
  void Cancel() override;
  bool IsPending() const noexcept { return pending_; }

 private:
  bool EnsureWindow();
  void OnTimer();

  std::function<void()> save_;
  UINT delay_ms_;
  bool pending_ = false;
  base::win::MessageWindow window_;
};

}  // namespace app
