#include "base/check_ui_thread.h"

#include <windows.h>

#include <atomic>

namespace base {
namespace {
std::atomic<DWORD> g_ui_thread{0};
}

void CheckUiThread() {
  const DWORD current = ::GetCurrentThreadId();
  DWORD expected = 0;
  if (g_ui_thread.compare_exchange_strong(expected, current)) return;
  if (expected == current) return;
  // Not continuable: nothing may handle this and carry on.
  ::RaiseException(kWrongThreadErrorCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

void ResetUiThreadForTesting() noexcept { g_ui_thread.store(0); }

}  // namespace base
