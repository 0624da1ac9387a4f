#include "support/pump.h"

namespace test_support {
namespace {
void DispatchPending(const PreTranslate& pre_translate) {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (pre_translate && pre_translate(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}
}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms, const PreTranslate& pre_translate) {
  const ULONGLONG deadline = ::GetTickCount64() + timeout_ms;
  for (;;) {
    DispatchPending(pre_translate);
    if (done()) return true;
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return done();
    // Wakes for the next message, and at least every 10 ms for conditions
    // that change on other threads.
    const DWORD wait = static_cast<DWORD>(deadline - now < 10 ? deadline - now : 10);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace test_support
