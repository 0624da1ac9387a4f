#include "base/at_exit.h"

#include <atomic>
#include <utility>

namespace base {
namespace {
std::atomic<AtExitManager*> g_top{nullptr};
}

AtExitManager::AtExitManager() : previous_(g_top.exchange(this)) {}

AtExitManager::~AtExitManager() {
  ProcessCallbacksNow();
  g_top.store(previous_);
}

bool AtExitManager::RegisterCallback(std::function<void()> callback) {
  AtExitManager* top = g_top.load();
  if (!top) return false;
  std::lock_guard<std::mutex> hold(top->mutex_);
  top->callbacks_.push_back(std::move(callback));
  return true;
}

void AtExitManager::ProcessCallbacksNow() {
  AtExitManager* top = g_top.load();
  if (!top) return;
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard<std::mutex> hold(top->mutex_);
      if (top->callbacks_.empty()) return;
      next = std::move(top->callbacks_.back());
      top->callbacks_.pop_back();
    }
    if (next) next();
  }
}

}  // namespace base
