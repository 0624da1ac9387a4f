#pragma once
// The argument of EVENT_PLAYED_VIDEO_UPDATE: the state the engine reported.
// Listeners may ignore it and ask the engine for its record instead.

#include <cstdint>

#include "notify/notify_types.h"

namespace app::play {

class PlayedVideoEventArgs : public notify::EventArgs {
 public:
  explicit PlayedVideoEventArgs(int32_t state) noexcept : state_(state) {}
  int32_t state() const noexcept { return state_; }

 private:
  int32_t state_;
};

}  // namespace app::play
