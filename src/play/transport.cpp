#include "play/transport.h"

#include <algorithm>

namespace app::play {
namespace {

// How far short of the end a step ahead stops.
constexpr int64_t kEndMarginMs = 1000;

}  // namespace

TransportStatus ReadTransport(const IPlayerInstance* engine) noexcept {
  TransportStatus status;
  if (!engine) return status;
  status.has_engine = true;
  status.state = engine->GetState();
  status.position_ms = engine->GetPositionMs();
  status.duration_ms = engine->GetDurationMs();
  status.volume = engine->GetVolume();
  status.muted = engine->IsMuted();
  return status;
}

bool TogglePause(IPlayerInstance* engine) noexcept {
  if (!engine) return false;
  switch (engine->GetState()) {
    case player::kStateStarted:
      return engine->Pause();
    case player::kStatePaused:
      return engine->Resume();
    default:
      return false;
  }
}

bool SeekBy(IPlayerInstance* engine, int64_t delta_ms) noexcept {
  if (!engine) return false;
  const int32_t state = engine->GetState();
  if (state != player::kStateStarted && state != player::kStatePaused) return false;
  const int64_t duration = engine->GetDurationMs();
  int64_t target = std::max<int64_t>(engine->GetPositionMs() + delta_ms, 0);
  if (duration > 0 && delta_ms > 0) target = std::min(target, std::max<int64_t>(duration - kEndMarginMs, 0));
  return engine->Seek(target, false);
}

bool SeekTo(IPlayerInstance* engine, int64_t position_ms) noexcept {
  if (!engine) return false;
  const int32_t state = engine->GetState();
  if (state != player::kStateStarted && state != player::kStatePaused) return false;
  const int64_t duration = engine->GetDurationMs();
  int64_t target = std::max<int64_t>(position_ms, 0);
  if (duration > 0) target = std::min(target, duration);
  return engine->Seek(target, true);
}

int32_t ChangeVolume(IPlayerInstance* engine, int32_t delta) noexcept {
  if (!engine) return 0;
  const int32_t volume = std::clamp(engine->GetVolume() + delta, 0, 100);
  engine->SetVolume(volume);
  if (delta > 0 && engine->IsMuted()) engine->SetMute(false);
  return volume;
}

bool ToggleMute(IPlayerInstance* engine) noexcept {
  if (!engine) return false;
  engine->SetMute(!engine->IsMuted());
  return engine->IsMuted();
}

}  // namespace app::play
