// The instance's transport: seeking, position and duration, volume and mute.
#include <algorithm>

#include "player/player_instance.h"

namespace player {

bool PlayerInstance::Seek(int64_t position_ms, bool /*exact*/) noexcept {
  // The media stack seeks exactly in both cases; a seek asked for while the
  // last one runs replaces it there, so held keys do not queue up.
  if (!session_ || (state_ != kStateStarted && state_ != kStatePaused)) return false;
  const int64_t duration = session_->DurationMs();
  int64_t target = std::max<int64_t>(position_ms, 0);
  if (duration > 0) target = std::min(target, duration);
  if (!session_->SeekTo(target)) return false;
  last_position_ = static_cast<int32_t>(target / 1000);
  return true;
}

int64_t PlayerInstance::GetPositionMs() const noexcept {
  if (!has_item_) return 0;
  if (session_ && (state_ == kStateStarted || state_ == kStatePaused)) return session_->PositionMs();
  if (state_ == kStateEnded) return GetDurationMs();
  return static_cast<int64_t>(last_position_) * 1000;
}

int64_t PlayerInstance::GetDurationMs() const noexcept {
  if (!has_item_) return 0;
  if (session_) {
    const int64_t duration = session_->DurationMs();
    if (duration > 0) return duration;
  }
  return static_cast<int64_t>(duration_) * 1000;
}

void PlayerInstance::SetVolume(int32_t volume) noexcept {
  volume_ = std::clamp(volume, 0, 100);
  ApplyAudioSettings();
}

int32_t PlayerInstance::GetVolume() const noexcept {
  // While an item plays, what its media stack really has.
  if (session_ && (state_ == kStateStarted || state_ == kStatePaused)) return session_->Volume();
  return volume_;
}

void PlayerInstance::SetMute(bool mute) noexcept {
  muted_ = mute;
  ApplyAudioSettings();
}

bool PlayerInstance::IsMuted() const noexcept {
  if (session_ && (state_ == kStateStarted || state_ == kStatePaused)) return session_->IsMuted();
  return muted_;
}

void PlayerInstance::ApplyAudioSettings() noexcept {
  // Right after the session is opened its engine has only been asked to
  // play: the source is still being resolved, so this comes before any sound.
  if (session_) session_->SetAudio(volume_, muted_);
}

}  // namespace player
