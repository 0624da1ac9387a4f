#pragma once
// Shuts engines down away from the UI thread. Shutting down an engine can
// block for as long as its pipeline takes to let go (for ever, when Wine's
// media stack deadlocks), so each retired session gets a thread of its own:
// a stuck one holds only that thread, and the window stays responsive.

#include <windows.h>

#include <memory>
#include <vector>

#include "base/scoped_handle.h"
#include "player/media_session.h"

namespace player {

class EngineRetirement {
 public:
  EngineRetirement() = default;
  EngineRetirement(const EngineRetirement&) = delete;
  EngineRetirement& operator=(const EngineRetirement&) = delete;
  // Waits for nothing: what is still shutting down is abandoned.
  ~EngineRetirement() = default;

  // Takes |session| (events already detached) and shuts it down on a thread
  // of its own. Without a thread it is abandoned rather than shut down here.
  void Retire(std::unique_ptr<MediaSession> session) noexcept;

  // Waits up to |timeout_ms| for every retired engine to finish shutting
  // down; false when some did not (they are left to their threads).
  bool WaitAll(DWORD timeout_ms) noexcept;
  // Engines still shutting down.
  size_t Pending() noexcept;
  // Engines that could not be handed to a thread at all.
  size_t Abandoned() const noexcept { return abandoned_; }

 private:
  void ForgetFinished() noexcept;

  std::vector<base::win::ScopedHandle> threads_;
  size_t abandoned_ = 0;
};

}  // namespace player
