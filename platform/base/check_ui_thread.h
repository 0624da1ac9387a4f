#pragma once
// One process-wide guard for the tree list, the local list and the play-list
// writer: the first guarded call records its thread; a later call from any
// other thread is a programming error that stops the process.

namespace base {

inline constexpr unsigned long kWrongThreadErrorCode = 0xBBBBBBBB;

void CheckUiThread();

// Tests that run guarded code on a thread of their own reset the record first.
void ResetUiThreadForTesting() noexcept;

}  // namespace base
