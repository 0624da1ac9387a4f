#pragma once
// Schedules a write of the play-list file soon after the document changed,
// coalescing bursts of changes into one write.

#include <windows.h>

#include <functional>

class ISaveScheduler {
 public:
  virtual ~ISaveScheduler() = default;
  // Arranges for the save callback to run once, soon; repeated requests before
  // it runs are merged.
  virtual void Schedule() = 0;
  virtual void Cancel() = 0;
};

// A one-shot Win32 timer on a message-only window that is created on first
// use, on the thread that first schedules (the UI thread).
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
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool EnsureWindow();
  void OnTimer();

  std::function<void()> save_;
  UINT delay_ms_;
  HWND hwnd_ = nullptr;
  bool pending_ = false;
};
