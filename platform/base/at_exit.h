#pragma once
// Runs registered callbacks, last first, when the manager goes away; the
// process's singletons that need orderly teardown register here.

#include <functional>
#include <mutex>
#include <vector>

namespace base {

class AtExitManager {
 public:
  AtExitManager();
  ~AtExitManager();
  AtExitManager(const AtExitManager&) = delete;
  AtExitManager& operator=(const AtExitManager&) = delete;

  // False when no manager exists; the callback then never runs.
  static bool RegisterCallback(std::function<void()> callback);
  static void ProcessCallbacksNow();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> callbacks_;
  AtExitManager* previous_;
};

}  // namespace base
