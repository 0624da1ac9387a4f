#pragma once
// What a clear of the whole library set aside (indexes, queues, records of
// 100 000 entries) is freed on the BACKGROUND thread: freeing that many small
// blocks holds whichever thread does it for a good part of a second under
// Wine's heap. Only plain memory and atomically counted entries go this way.

#include <memory>
#include <utility>

#include "apputil/app_thread.h"

template <class T>
void ReleaseOffThread(std::unique_ptr<T> owned) {
  if (!owned) return;
  std::shared_ptr<T> shared(std::move(owned));
  using Common::app_thread::AppThread;
  // Without the worker (or once it is gone) the task is dropped unrun and
  // frees it here.
  AppThread::PostTask(AppThread::BACKGROUND, base::Location{"ReleaseOffThread", "library\\release_off_thread", __LINE__},
                      [held = std::move(shared)]() mutable { held.reset(); });
}
