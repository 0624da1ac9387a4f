#pragma once
// Runs the calling thread's messages while a test waits for something that
// arrives as a message (a posted task, a timer, an engine report).

#include <windows.h>

#include <functional>

namespace test_support {

// Offered each message before it is translated and dispatched; true when it
// handled the message (a toolkit's accelerators and dialog keys).
using PreTranslate = std::function<bool(MSG& msg)>;

// Dispatches messages until done() is true or timeout_ms have passed; the
// answer is done()'s last value.
bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms = 5000,
               const PreTranslate& pre_translate = nullptr);
// Dispatches messages for ms milliseconds.
void PumpFor(DWORD ms);

}  // namespace test_support
