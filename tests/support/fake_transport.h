#pragma once
// The transport half of a fake engine: pause, resume, seek, volume, mute and
// the state, kept in plain fields the test sets and reads. The fakes of the
// shell's tests derive from it and add what they record of the rest.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "player/player_api.h"

namespace test_support {

class FakeTransport : public IPlayerInstance {
 public:
  bool Pause() noexcept override {
    if (state != player::kStateStarted) return false;
    state = player::kStatePaused;
    return true;
  }
  bool Resume() noexcept override {
    if (state != player::kStatePaused) return false;
    state = player::kStateStarted;
    return true;
  }
  bool PlayNext() noexcept override { return false; }
  HWND GetVideoWindow() const noexcept override { return nullptr; }
  bool Seek(int64_t position_ms, bool exact) noexcept override {
    seeks.push_back(position_ms);
    last_seek_exact = exact;
    if (state != player::kStateStarted && state != player::kStatePaused) return false;
    position = position_ms;
    return true;
  }
  int64_t GetPositionMs() const noexcept override { return position; }
  int64_t GetDurationMs() const noexcept override { return duration; }
  void SetVolume(int32_t v) noexcept override { volume = v < 0 ? 0 : (v > 100 ? 100 : v); }
  int32_t GetVolume() const noexcept override { return volume; }
  void SetMute(bool m) noexcept override { muted = m; }
  bool IsMuted() const noexcept override { return muted; }
  int32_t GetState() const noexcept override { return state; }

  // Transport, as the fake's owner sets it.
  std::vector<int64_t> seeks;
  bool last_seek_exact = false;
  int64_t position = 0;
  int64_t duration = 0;
  int32_t volume = 100;
  bool muted = false;
  int32_t state = player::kStateNone;
};

}  // namespace test_support
