#pragma once
// One media engine playing one item. A new item gets a new session: the
// engine does not reliably take a second source.

#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <string>

#include "player/media_engine_api.h"
#include "player/video_device.h"

namespace player {

class EngineEventSink;

// Engine events arrive on Media Foundation worker threads; the session posts
// them to a window as this message: wParam = session generation,
// lParam = event code in the high 32 bits, param1 in the low 32 bits.
inline constexpr UINT kSessionEventMessage = WM_APP + 0x51;

inline LPARAM PackSessionEvent(DWORD event, DWORD param1) noexcept {
  return static_cast<LPARAM>((static_cast<uint64_t>(event) << 32) | param1);
}
inline DWORD SessionEventCode(LPARAM packed) noexcept { return static_cast<DWORD>(static_cast<uint64_t>(packed) >> 32); }
inline DWORD SessionEventParam(LPARAM packed) noexcept { return static_cast<DWORD>(static_cast<uint64_t>(packed)); }

class MediaSession {
 public:
  // Creates an engine for |url| and starts playing. Null on failure, with
  // the reason in |error|.
  static std::unique_ptr<MediaSession> Open(const std::wstring& url, HWND event_window, uint32_t generation,
                                            const VideoDevice& device, HRESULT* error);
  // Stops posting events and pauses a running engine, so that it can be
  // shut down safely once IsSettled(); the destructor waits out the rest.
  void BeginRetire() noexcept;
  bool IsSettled() const noexcept;
  static constexpr ULONGLONG kSettleMs = 200;

  ~MediaSession();  // no event is posted once this has begun
  MediaSession(const MediaSession&) = delete;
  MediaSession& operator=(const MediaSession&) = delete;

  bool Play() noexcept;
  bool Pause() noexcept;

  // Whole seconds; 0 while unknown.
  int32_t DurationSeconds() const noexcept;
  int32_t PositionSeconds() const noexcept;
  // Native size of the video, 0 x 0 without video or before metadata.
  SIZE VideoSize() const noexcept;
  // The engine's error code (MF_MEDIA_ENGINE_ERR) or 0.
  int32_t ErrorCode() const noexcept;

  // Transport: milliseconds, volume 0-100.
  bool SeekTo(int64_t position_ms) noexcept;
  int64_t PositionMs() const noexcept;
  int64_t DurationMs() const noexcept;
  void SetAudio(int32_t volume, bool muted) noexcept;
  int32_t Volume() const noexcept;
  bool IsMuted() const noexcept;

  IMFMediaEngine* engine() const noexcept { return engine_.Get(); }

 private:
  MediaSession() = default;

  Microsoft::WRL::ComPtr<EngineEventSink> sink_;
  Microsoft::WRL::ComPtr<IMFMediaEngine> engine_;
  ULONGLONG retire_started_ = 0;
  ULONGLONG paused_at_ = 0;
  bool needs_settling_ = false;
};

}  // namespace player
