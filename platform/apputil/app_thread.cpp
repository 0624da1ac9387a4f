#include "apputil/app_thread.h"

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "base/message_loop.h"
#include "base/message_window.h"

namespace Common::app_thread {
namespace {

struct PendingTask {
  base::Location from;
  base::Closure task;
};

thread_local base::Location t_current_location;

void RunTask(PendingTask& pending) {
  const base::Location saved = t_current_location;
  t_current_location = pending.from;
  if (pending.task) pending.task();
  t_current_location = saved;
}

// A worker thread with a FIFO queue.
class WorkerThread {
 public:
  WorkerThread() : thread_([this] { Loop(); }) { id_ = thread_.get_id(); }
  ~WorkerThread() { Stop(); }

  bool Post(PendingTask task) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (stopping_) return false;
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  std::thread::id id() const noexcept { return id_; }

 private:
  void Loop() {
    for (;;) {
      PendingTask next;
      {
        std::unique_lock<std::mutex> hold(mutex_);
        wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and every queued task has run
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      RunTask(next);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<PendingTask> queue_;
  bool stopping_ = false;
  std::thread::id id_;
  std::thread thread_;  // last: starts after the rest is built
};

constexpr UINT kRunTasksMessage = WM_APP + 0x31;

// The UI thread's queue, drained by a message-only window so tasks also run
// inside modal loops.
class UiTaskQueue {
 public:
  UiTaskQueue() : thread_id_(::GetCurrentThreadId()) {
    window_.Create([this](UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != kRunTasksMessage) return false;
      RunPending();
      *result = 0;
      return true;
    });
  }
  ~UiTaskQueue() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      closed_ = true;
    }
    window_.Destroy();
  }

  bool Post(PendingTask task) {
    bool need_wake = false;
    HWND window = nullptr;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // closed_ is set under this lock before the window goes.
      if (closed_) return false;
      window = window_.hwnd();
      if (!window) return false;
      need_wake = queue_.empty();
      queue_.push_back(std::move(task));
    }
    if (need_wake) ::PostMessageW(window, kRunTasksMessage, 0, 0);
    return true;
  }

  DWORD thread_id() const noexcept { return thread_id_; }

 private:
  void RunPending() {
    // Runs what is queued now; tasks posted meanwhile wake the window again.
    std::deque<PendingTask> batch;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      batch.swap(queue_);
    }
    for (auto& task : batch) RunTask(task);
  }

  std::mutex mutex_;
  std::deque<PendingTask> queue_;
  bool closed_ = false;
  DWORD thread_id_;
  base::win::MessageWindow window_;  // last: destroyed first
};

struct Threads {
  std::mutex mutex;
  std::unique_ptr<base::MessageLoop> ui_loop;
  std::unique_ptr<UiTaskQueue> ui;
  std::unique_ptr<WorkerThread> workers[2];  // DATA, BACKGROUND
};

Threads& State() {
  static Threads threads;
  return threads;
}

}  // namespace

bool AppThread::PostTask(ID id, const base::Location& from_here, base::Closure task) {
  Threads& s = State();
  std::unique_lock<std::mutex> hold(s.mutex);
  if (id == UI) {
    if (!s.ui) return false;
    return s.ui->Post({from_here, std::move(task)});
  }
  if (id != DATA && id != BACKGROUND) return false;
  WorkerThread* worker = s.workers[id - 1].get();
  if (!worker) return false;
  return worker->Post({from_here, std::move(task)});
}

bool AppThread::CurrentlyOn(ID id) noexcept {
  Threads& s = State();
  std::lock_guard<std::mutex> hold(s.mutex);
  if (id == UI) return s.ui && s.ui->thread_id() == ::GetCurrentThreadId();
  if (id != DATA && id != BACKGROUND) return false;
  WorkerThread* worker = s.workers[id - 1].get();
  return worker && worker->id() == std::this_thread::get_id();
}

base::Location AppThread::CurrentTaskLocation() noexcept { return t_current_location; }

void AppInitializeMainThread() {
  Threads& s = State();
  std::lock_guard<std::mutex> hold(s.mutex);
  if (s.ui) return;
  if (!base::MessageLoop::current()) s.ui_loop = std::make_unique<base::MessageLoop>();
  s.ui = std::make_unique<UiTaskQueue>();
}

void AppCreateOtherThreads() {
  Threads& s = State();
  std::lock_guard<std::mutex> hold(s.mutex);
  for (auto& worker : s.workers) {
    if (!worker) worker = std::make_unique<WorkerThread>();
  }
}

void AppShutdownThreadsAndCleanUp() {
  Threads& s = State();
  // Stopped while still registered and outside the lock: their last tasks
  // may still post or ask where they run. Only this function removes them.
  WorkerThread* workers[2];
  {
    std::lock_guard<std::mutex> hold(s.mutex);
    for (int i = 0; i < 2; ++i) workers[i] = s.workers[i].get();
  }
  for (WorkerThread* worker : workers) {
    if (worker) worker->Stop();
  }
  {
    std::lock_guard<std::mutex> hold(s.mutex);
    for (auto& worker : s.workers) worker.reset();
  }
  std::unique_ptr<UiTaskQueue> ui;
  std::unique_ptr<base::MessageLoop> loop;
  {
    std::lock_guard<std::mutex> hold(s.mutex);
    ui = std::move(s.ui);
    loop = std::move(s.ui_loop);
  }
}

}  // namespace Common::app_thread
