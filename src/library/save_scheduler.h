#pragma once
// Schedules a write of the play-list file soon after the document changed,
// coalescing bursts of changes into one write. The application installs one
// (a timer on the UI thread); the library creates no window of its own.

class ISaveScheduler {
 public:
  virtual ~ISaveScheduler() = default;
  // Arranges for the save callback to run once, soon; repeated requests before
  // it runs are merged.
  virtual void Schedule() = 0;
  virtual void Cancel() = 0;
};
