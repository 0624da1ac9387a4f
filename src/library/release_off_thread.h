#pragma once
// What a clear of the whole library set aside (indexes, queues, records of
// 100 000 entries) is freed on the BACKGROUND thread: freeing that many small
// blocks holds whichever thread does it for a good part of a second under
// Wine's heap. Only plain memory and atomically counted entries go this way.

#include <memory>
#include <utility>

#include "apputil/app_thread.h"

template <class T>
void ReleaseOffThread(std::unique_ptr<T> owned) noexcept {
  if (!owned) return;
  // Whatever fails on the way (no worker, or no memory for the task) frees
  // it here instead.
  try {
    std::shared_ptr<T> shared(owned.release());
    using Common::app_thread::AppThread;
    AppThread::PostTask(AppThread::BACKGROUND,
                        base::Location{"ReleaseOffThread", "library\\release_off_thread", __LINE__},
                        [held = std::move(shared)]() mutable { held.reset(); });
  } catch (...) {
  }
}
