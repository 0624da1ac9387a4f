#pragma once
// What a person can do to the playing item, as plain decisions over the
// engine instance: pause and resume, seek by a step or to a point, change
// the volume, mute. The transport bar, the keys and the mouse all come here.

#include <cstdint>

#include "player/player_api.h"

namespace app::play {

// The steps people expect of the keys and the wheel.
inline constexpr int64_t kShortSeekMs = 5000;
inline constexpr int64_t kLongSeekMs = 30000;
inline constexpr int kVolumeStep = 5;

// What the bar shows, read from the engine in one go.
struct TransportStatus {
  bool has_engine = false;
  int32_t state = player::kStateNone;
  int64_t position_ms = 0;
  int64_t duration_ms = 0;
  int32_t volume = 100;
  bool muted = false;

  bool IsPlaying() const noexcept { return state == player::kStateStarted; }
  bool IsPaused() const noexcept { return state == player::kStatePaused; }
  // Something that pause, seek and stop can act on.
  bool IsSteerable() const noexcept { return IsPlaying() || IsPaused(); }
};

TransportStatus ReadTransport(const IPlayerInstance* engine) noexcept;

// Pauses what plays, resumes what is paused; false when neither.
bool TogglePause(IPlayerInstance* engine) noexcept;
// Moves by |delta_ms| from where the item is, kept inside it; a step back
// past the start lands on the start, a step ahead past the end stops short
// of it so that the item does not end by a key press.
bool SeekBy(IPlayerInstance* engine, int64_t delta_ms) noexcept;
bool SeekTo(IPlayerInstance* engine, int64_t position_ms) noexcept;
// Changes the volume by |delta| (kept within 0-100); raising it unmutes.
// Returns the new volume (0 without an engine).
int32_t ChangeVolume(IPlayerInstance* engine, int32_t delta) noexcept;
bool ToggleMute(IPlayerInstance* engine) noexcept;

}  // namespace app::play
