#pragma once
// One media engine playing one item. A new item gets a new session: the
// engine does not reliably take a second source.

#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "player/media_engine_api.h"
#include "player/video_device.h"

namespace player {

class EngineEventSink;

// Whether an engine's source is still being opened. Wine's media stack
// opens a file with a blocking wait on a worker of its own small pool: a few
// opens at once (quick clicks through a list, each engine retired before it
// loaded) take every worker, and no file opens again in the process. So an
// engine is opened only when no other is still opening.
class SourceOpening {
 public:
  SourceOpening() noexcept : started_(GetTickCount64()) {}
  void MarkSettled() noexcept { settled_.store(true); }
  // Opened, failed, or given up on (an open that never answers must not
  // hold up every later one).
  bool IsSettled() const noexcept {
    return settled_.load() || GetTickCount64() - started_ >= kGiveUpMs;
  }
  static constexpr ULONGLONG kGiveUpMs = 5000;

 private:
  std::atomic<bool> settled_{false};
  const ULONGLONG started_;
};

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
  // Stops posting events (call on the thread the events go to); the
  // destructor then pauses a running engine, waits out its settling time
  // and shuts it down, which may block: destroy it away from the UI thread.
  void BeginRetire() noexcept;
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
  // The sample (pixel) aspect ratio, 0 x 0 when unknown.
  SIZE PixelAspect() const noexcept;
  // The picture aspect ratio the engine reports, 0 x 0 when unknown.
  SIZE EngineAspect() const noexcept;
  // Clockwise degrees the decoded picture is turned by to be shown upright.
  int Rotation() const noexcept { return rotation_; }
  // The file has video the engine will not show (see ContainerShape).
  bool LosesVideo() const noexcept { return flv_with_video_ && engine_ && !engine_->HasVideo(); }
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
  std::shared_ptr<const SourceOpening> opening() const noexcept { return opening_; }

 private:
  MediaSession() = default;

  std::shared_ptr<SourceOpening> opening_;
  Microsoft::WRL::ComPtr<EngineEventSink> sink_;
  Microsoft::WRL::ComPtr<IMFMediaEngine> engine_;
  ULONGLONG paused_at_ = 0;
  bool detached_ = false;
  int rotation_ = 0;
  SIZE container_aspect_{0, 0};
  bool flv_with_video_ = false;
};

}  // namespace player
