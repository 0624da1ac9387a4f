#pragma once
// The engine instance: plays one item at a time through a media session,
// shows its video in a child window of the main window and reports every
// state change of the current item, in order, on the UI thread.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/message_window.h"
#include "player/engine_retirement.h"
#include "player/frame_presenter.h"
#include "player/media_session.h"
#include "player/player_api.h"
#include "player/player_video_record.h"
#include "player/video_device.h"

namespace player {

// The window classes of the instance's windows, registered on first use and
// unregistered when the library unloads.
bool RegisterPlayerWindowClasses(WNDPROC video_proc) noexcept;
void UnregisterPlayerWindowClasses() noexcept;

class PlayerInstance final : public IPlayerInstance {
 public:
  // Null when the instance cannot work here (no message window, no media stack).
  static PlayerInstance* Create() noexcept;
  // Ends playback silently and frees the instance (deferred while a report
  // is being delivered, so an observer may destroy the instance it hears from).
  static void Destroy(PlayerInstance* instance) noexcept;

  int32_t Attach(HWND main_window, IPlayerNotifyBase* notify) noexcept override;
  void SetVideoRect(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept override;
  int32_t Play(PlayRecord record) noexcept override;
  void Reserved4() noexcept override {}
  void StopPlayback() noexcept override;
  void Reserved6() noexcept override {}
  void Reserved7() noexcept override {}
  void GetCurrentVideo(IPlayerVideo** slot) noexcept override;
  int32_t SetNavigation(bool has_previous, PlayRecord next) noexcept override;
  void GetVideoSize(int32_t* width_height) noexcept override;
  void SetStateObserver(IPlayerStateObserver* observer) noexcept override;
  bool Pause() noexcept override;
  bool Resume() noexcept override;
  bool PlayNext() noexcept override;
  HWND GetVideoWindow() const noexcept override { return video_window_; }
  // Transport (player_transport.cpp).
  bool Seek(int64_t position_ms, bool exact) noexcept override;
  int64_t GetPositionMs() const noexcept override;
  int64_t GetDurationMs() const noexcept override;
  void SetVolume(int32_t volume) noexcept override;
  int32_t GetVolume() const noexcept override;
  void SetMute(bool mute) noexcept override;
  bool IsMuted() const noexcept override;
  int32_t GetState() const noexcept override { return has_item_ ? state_ : kStateNone; }

  // How long an item may take to start before it is reported as failed.
  static constexpr UINT kStartTimeoutMs = 8000;
  // How long a report waits for the shell to read the one before it.
  static constexpr UINT kReportPaceMs = 300;
  // How long the instance's end waits for its engines to shut down before
  // it abandons them.
  static constexpr DWORD kShutdownWaitMs = 2000;

 private:
  PlayerInstance() = default;
  ~PlayerInstance();
  bool Initialize() noexcept;

  // Engine events, timers and report delivery; true when handled.
  bool OnEventWindowMessage(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK VideoWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void StartItem(const PlayItem& item);
  void OnSessionEvent(uint32_t generation, DWORD event, DWORD param);
  void OnFrameTimer();
  void OnStartTimeout();
  void OnOpenGateTimer();
  void OpenSession();
  bool IsAnotherSourceOpening() noexcept;
  void OnPaceTimer();
  void PostDelivery() noexcept;
  void OnVideoWindowPaint();
  void OnVideoWindowDestroyed();
  // Ends the session and its timers; the state stays as it is.
  void EndSession() noexcept;
  // Changes the current item's state and queues its report.
  void ChangeState(int32_t state, int32_t error_code = 0);
  void DeliverReports();
  void UpdateVideoSize();
  // Gives a new session the kept volume and mute before it makes a sound.
  void ApplyAudioSettings() noexcept;
  bool EnsurePresenter();
  void FollowSession();

  base::win::MessageWindow event_messages_;
  HWND event_window_ = nullptr;   // event_messages_'s window
  HWND video_window_ = nullptr;   // child of the main window
  HWND main_window_ = nullptr;
  IPlayerNotifyBase* notify_ = nullptr;
  IPlayerStateObserver* observer_ = nullptr;
  RECT video_rect_{0, 0, 0, 0};

  bool com_initialized_ = false;
  bool mf_started_ = false;
  VideoDevice device_;
  std::unique_ptr<FramePresenter> presenter_;

  // The current item and its state.
  bool has_item_ = false;
  PlayItem item_;
  int32_t state_ = kStateNone;
  int32_t duration_ = 0;
  int32_t last_position_ = 0;
  SIZE video_size_{0, 0};  // the picture's shown shape, before fitting
  PictureShape shape_;
  std::unique_ptr<MediaSession> session_;
  uint32_t generation_ = 0;
  bool open_waiting_ = false;  // the item waits for another engine's open to finish
  std::vector<std::shared_ptr<const SourceOpening>> openings_;  // of engines not known to have opened
  EngineRetirement retirement_;

  // Kept across items; see SetVolume.
  int32_t volume_ = 100;
  bool muted_ = false;

  // What SetNavigation announced.
  bool has_previous_ = false;
  PlayItem next_item_;

  // Reports waiting for delivery, oldest first, each holding one reference.
  std::deque<PlayerVideoRecord*> pending_reports_;
  bool delivery_posted_ = false;
  bool awaiting_fetch_ = false;  // the last report has not been read through GetCurrentVideo yet
  PlayerVideoRecord* current_record_ = nullptr;  // one reference
  int delivering_ = 0;
  bool destroy_requested_ = false;
};

}  // namespace player
