#pragma once
// The application's named threads. UI is the thread that called
// AppInitializeMainThread; DATA and BACKGROUND are worker threads with task
// queues. Tasks for UI run inside its message loop (modal loops included).

#include "base/callback.h"
#include "base/location.h"

namespace Common::app_thread {

class AppThread {
 public:
  enum ID : int { UI = 0, DATA = 1, BACKGROUND = 2 };

  // Queues the task on the thread; false (and the task is dropped) when that
  // thread does not run.
  static bool PostTask(ID id, const base::Location& from_here, base::Closure task);
  static bool CurrentlyOn(ID id) noexcept;
  // Where the task now running on the calling thread was posted from.
  static base::Location CurrentTaskLocation() noexcept;
};

// Makes the calling thread AppThread::UI with a UI message loop.
void AppInitializeMainThread();
// Starts DATA and BACKGROUND.
void AppCreateOtherThreads();
// Stops the threads started above (each finishes the tasks it already has)
// and takes down the UI thread's task window and loop.
void AppShutdownThreadsAndCleanUp();

}  // namespace Common::app_thread
