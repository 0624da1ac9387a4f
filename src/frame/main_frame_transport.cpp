// The main frame's transport: the bar under the picture, the keys, the mouse
// on the picture, full screen's bar on demand, the notices over the picture,
// and keeping the playing video's position and the volume.
#include <algorithm>

#include "app/app_paths.h"
#include "app/play_time_text.h"
#include "duilib/dpi.h"
#include "frame/main_frame.h"
#include "frame/picture_notice.h"
#include "frame/player_container.h"
#include "frame/slide_bar.h"
#include "module/module_mgr.h"
#include "play/transport.h"

namespace {

// Window timers of the frame (the toolkit's own timers use other ids).
constexpr UINT_PTR kTransportTimer = 0x7A01;
constexpr UINT_PTR kFullScreenIdleTimer = 0x7A02;

constexpr wchar_t kHideListTip[] = L"隐藏列表";
constexpr wchar_t kShowListTip[] = L"显示列表";
constexpr wchar_t kSeekBarName[] = L"播放进度";
constexpr wchar_t kVolumeBarName[] = L"音量";

std::wstring TimeText(int64_t position_ms, int64_t duration_ms) {
  return app::FormatPlayTimeMs(position_ms) + L" / " + app::FormatPlayTimeMs(duration_ms);
}

void ShowPair(DuiLib::CControlUI* first, DuiLib::CControlUI* second, bool show_first) {
  if (!first || !second) return;
  first->SetVisible(show_first);
  second->SetVisible(!show_first);
}

void Enable(DuiLib::CControlUI* control, bool enabled) {
  if (control && control->IsEnabled() != enabled) control->SetEnabled(enabled);
}

bool IsInside(const DuiLib::CControlUI* control, const DuiLib::CControlUI* ancestor) {
  for (const DuiLib::CControlUI* c = control; c; c = c->GetParent()) {
    if (c == ancestor) return true;
  }
  return false;
}

}  // namespace

IPlayerInstance* CMainFrame::Engine() const {
  auto* players = app::GetPlayerMgr();
  return players ? players->GetPlayer() : nullptr;
}

void CMainFrame::FindTransportControls() {
  const auto find = [this](const wchar_t* name) { return root_ ? root_->FindSubControlEx(name) : nullptr; };
  const auto find_slide = [&find](const wchar_t* name) {
    DuiLib::CControlUI* control = find(name);
    return control ? static_cast<CSlideBarUI*>(control->GetInterface(L"SlideBar")) : nullptr;
  };
  transport_bar_ = find(L"TransportBar");
  transport_line_ = find(L"TransportLine");
  play_button_ = find(L"BtnPlay");
  pause_button_ = find(L"BtnPause");
  previous_button_ = find(L"BtnPrevious");
  next_button_ = find(L"BtnNext");
  stop_button_ = find(L"BtnStop");
  mute_button_ = find(L"BtnMute");
  unmute_button_ = find(L"BtnUnmute");
  full_screen_button_ = find(L"BtnFullScreen");
  exit_full_screen_button_ = find(L"BtnExitFullScreen");
  list_button_ = find(L"BtnList");
  time_text_ = find(L"TimeText");
  seek_bar_ = find_slide(L"SeekBar");
  volume_bar_ = find_slide(L"VolumeBar");
}

void CMainFrame::WireTransport() {
  FindTransportControls();
  if (seek_bar_) {
    seek_bar_->SetValueText([](int64_t ms) { return app::FormatPlayTimeMs(ms); });
    // Read as the bar's time text reads.
    seek_bar_->SetReaderText(kSeekBarName, [bar = seek_bar_](int64_t ms) { return TimeText(ms, bar->GetRange()); });
  }
  if (volume_bar_) {
    volume_bar_->SetRange(100);
    const auto percent = [](int64_t volume) { return std::to_wstring(volume) + L"%"; };
    volume_bar_->SetValueText(percent);
    volume_bar_->SetReaderText(kVolumeBarName, percent);
  }
  if (auto* picture = player_container_ ? static_cast<CPlayerContainer*>(
                                              player_container_->GetInterface(L"PlayerContainer"))
                                        : nullptr) {
    CPlayerContainer::PictureInput input;
    input.click = [this] { OnPictureClick(); };
    input.double_click = [this] { ToggleFullScreen(); };
    input.wheel = [this](int notches) { OnPictureWheel(notches); };
    input.mouse_moved = [this] { OnFullScreenActivity(); };
    picture->SetPictureInput(std::move(input));
  }
  UpdateTransport();
}

void CMainFrame::OnPlayerStateChanged() { UpdateTransport(); }

void CMainFrame::UpdateTransport() {
  const app::play::TransportStatus status = app::play::ReadTransport(Engine());
  const bool steerable = status.IsSteerable();
  ShowPair(play_button_, pause_button_, !status.IsPlaying());
  Enable(play_button_, status.IsPaused());
  Enable(pause_button_, status.IsPlaying());
  Enable(stop_button_, steerable);
  auto* list = app::GetListMgr();
  Enable(previous_button_, steerable && list && list->HasPreviousVideo());
  Enable(next_button_, steerable && list && list->HasNextVideo());
  if (seek_bar_) {
    Enable(seek_bar_, steerable && status.duration_ms > 0);
    seek_bar_->SetRange(steerable ? status.duration_ms : 0);
    seek_bar_->SetValue(steerable ? status.position_ms : 0);
  }
  if (time_text_) {
    Enable(time_text_, steerable);
    const int64_t shown = seek_bar_ && seek_bar_->IsDragging() ? seek_bar_->GetValue() : status.position_ms;
    const std::wstring text = steerable ? TimeText(shown, status.duration_ms) : TimeText(0, 0);
    if (time_text_->GetText() != text) time_text_->SetText(text);
  }
  ShowPair(mute_button_, unmute_button_, !status.muted);
  Enable(mute_button_, status.has_engine);
  Enable(unmute_button_, status.has_engine);
  if (volume_bar_) {
    Enable(volume_bar_, status.has_engine);
    volume_bar_->SetValue(status.volume);
  }
  ShowPair(full_screen_button_, exit_full_screen_button_, !full_screen_);
  if (list_button_) list_button_->SetToolTip(list_hidden_ ? kShowListTip : kHideListTip);
  UpdateTransportTimer(status.IsPlaying());
}

void CMainFrame::UpdateTransportTimer(bool playing) {
  // About four times a second while something plays in a window a person
  // can see; never while minimised or hidden.
  const bool wanted = playing && m_hWnd && ::IsWindowVisible(m_hWnd) && !::IsIconic(m_hWnd);
  if (wanted == transport_timer_on_) return;
  if (wanted) {
    transport_timer_on_ = ::SetTimer(m_hWnd, kTransportTimer, kTransportIntervalMs, nullptr) != 0;
  } else {
    ::KillTimer(m_hWnd, kTransportTimer);
    transport_timer_on_ = false;
  }
}

LRESULT CMainFrame::OnTimer(WPARAM id, LPARAM lParam) {
  if (id == kTransportTimer) {
    OnTransportTick();
    return 0;
  }
  if (id == kFullScreenIdleTimer) {
    ::KillTimer(m_hWnd, kFullScreenIdleTimer);
    // Still over the bar: a person is about to use it.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    if (transport_bar_ && ::PtInRect(&transport_bar_->GetPos(), cursor)) {
      ::SetTimer(m_hWnd, kFullScreenIdleTimer, kFullScreenBarIdleMs, nullptr);
    } else {
      ShowFullScreenBar(false);
    }
    return 0;
  }
  return DefaultHandling(WM_TIMER, id, lParam);
}

void CMainFrame::OnTransportTick() {
  UpdateTransport();
  const app::play::TransportStatus status = app::play::ReadTransport(Engine());
  auto* list = app::GetListMgr();
  if (list && status.IsSteerable()) list->ShowPlayingPosition(static_cast<int>(status.position_ms / 1000));
  ms_since_position_kept_ += kTransportIntervalMs;
  if (ms_since_position_kept_ >= kKeepPositionIntervalMs) {
    // A crash loses at most this much of where the person was.
    ms_since_position_kept_ = 0;
    KeepPlayPosition();
  }
}

LRESULT CMainFrame::OnSize(WPARAM kind) {
  if (kind == SIZE_MINIMIZED) {
    UpdateTransportTimer(false);
  } else {
    UpdateTransport();
  }
  return 0;
}

bool CMainFrame::OnSetCursor() {
  // In full screen the cursor goes with the bar.
  if (!full_screen_ || full_screen_bar_shown_) return false;
  ::SetCursor(nullptr);
  return true;
}

void CMainFrame::KeepPlayPosition() {
  const app::play::TransportStatus status = app::play::ReadTransport(Engine());
  if (!status.IsSteerable()) return;
  if (auto* list = app::GetListMgr()) list->KeepPlayPosition(static_cast<int>(status.position_ms / 1000));
}

void CMainFrame::ApplyAudioSettings(IPlayerInstance* engine) {
  const app::AppPaths& paths = app::AppPaths::Get();
  if (!engine || paths.GetSettingsFile().empty()) return;
  const app::AppPaths::PlayerAudio audio = paths.GetPlayerAudio();
  engine->SetVolume(audio.volume);
  engine->SetMute(audio.muted);
}

void CMainFrame::SaveAudioSettings() {
  const app::AppPaths& paths = app::AppPaths::Get();
  IPlayerInstance* engine = Engine();
  if (!engine || paths.GetSettingsFile().empty()) return;
  // The engine reads back the playing item's volume: take what it keeps for
  // the next one, which is what the person set.
  const app::AppPaths::PlayerAudio audio{engine->GetVolume(), engine->IsMuted()};
  if (!(audio == paths.GetPlayerAudio())) paths.SetPlayerAudio(audio);
}

bool CMainFrame::OnTransportClick(const std::wstring& name) {
  IPlayerInstance* engine = Engine();
  auto* list = app::GetListMgr();
  if (name == L"BtnPlay" || name == L"BtnPause") {
    app::play::TogglePause(engine);
  } else if (name == L"BtnStop") {
    if (engine) engine->StopPlayback();
  } else if (name == L"BtnPrevious") {
    if (list) list->PlayPreviousVideo();
  } else if (name == L"BtnNext") {
    if (list) list->PlayNextVideo();
  } else if (name == L"BtnMute" || name == L"BtnUnmute") {
    app::play::ToggleMute(engine);
  } else if (name == L"BtnFullScreen" || name == L"BtnExitFullScreen") {
    ToggleFullScreen();
  } else if (name == L"BtnList") {
    SetListHidden(!list_hidden_);
  } else {
    return false;
  }
  UpdateTransport();
  return true;
}

void CMainFrame::OnSlide(DuiLib::TNotifyUI& msg, bool done) {
  const auto value = static_cast<int64_t>(msg.wParam);
  if (msg.pSender == seek_bar_) {
    if (done) app::play::SeekTo(Engine(), value);
    UpdateTransport();
  } else if (msg.pSender == volume_bar_) {
    if (IPlayerInstance* engine = Engine()) {
      engine->SetVolume(static_cast<int32_t>(value));
      if (engine->IsMuted() && value > 0) engine->SetMute(false);
    }
    UpdateTransport();
  }
}

TransportKeyContext CMainFrame::KeyContext() const {
  TransportKeyContext context;
  context.full_screen = full_screen_;
  DuiLib::CControlUI* focus = paint_manager_.GetFocus();
  wchar_t focus_class[32] = {};
  if (HWND focused = ::GetFocus()) ::GetClassNameW(focused, focus_class, 32);
  context.text_box_focused = (focus && focus->GetInterface(L"Edit") != nullptr) ||
                             _wcsicmp(focus_class, L"Edit") == 0;
  context.picture_focused = focus && focus == player_container_;
  context.volume_bar_focused = focus && focus == volume_bar_;
  context.list_focused = focus && list_container_ && IsInside(focus, list_container_);
  auto* list = app::GetListMgr();
  context.folder_row_selected = context.list_focused && list && list->IsFolderRowSelected();
  return context;
}

bool CMainFrame::HandleTransportKey(const MSG* msg) {
  const KeyModifiers modifiers{::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_SHIFT) < 0,
                               ::GetKeyState(VK_MENU) < 0};
  const TransportKey key = DecideTransportKey(msg->wParam, modifiers, KeyContext());
  if (key == TransportKey::kNone) return false;
  RunTransportKey(key);
  return true;
}

void CMainFrame::RunTransportKey(TransportKey key) {
  IPlayerInstance* engine = Engine();
  auto* list = app::GetListMgr();
  OnFullScreenActivity();
  switch (key) {
    case TransportKey::kTogglePause:
      app::play::TogglePause(engine);
      break;
    case TransportKey::kSeekBackShort:
      app::play::SeekBy(engine, -app::play::kShortSeekMs);
      break;
    case TransportKey::kSeekAheadShort:
      app::play::SeekBy(engine, app::play::kShortSeekMs);
      break;
    case TransportKey::kSeekBackLong:
      app::play::SeekBy(engine, -app::play::kLongSeekMs);
      break;
    case TransportKey::kSeekAheadLong:
      app::play::SeekBy(engine, app::play::kLongSeekMs);
      break;
    case TransportKey::kVolumeUp:
      app::play::ChangeVolume(engine, app::play::kVolumeStep);
      ShowVolumeNotice();
      break;
    case TransportKey::kVolumeDown:
      app::play::ChangeVolume(engine, -app::play::kVolumeStep);
      ShowVolumeNotice();
      break;
    case TransportKey::kToggleMute:
      app::play::ToggleMute(engine);
      ShowVolumeNotice();
      break;
    case TransportKey::kPrevious:
      if (list) list->PlayPreviousVideo();
      break;
    case TransportKey::kNext:
      if (list) list->PlayNextVideo();
      break;
    case TransportKey::kToggleFullScreen:
      ToggleFullScreen();
      break;
    case TransportKey::kLeaveFullScreen:
      SetWindowMode(FrameRestored);
      break;
    case TransportKey::kNone:
      break;
  }
  UpdateTransport();
}

void CMainFrame::ToggleFullScreen() { SetWindowMode(full_screen_ ? FrameRestored : FrameFullScreen); }

void CMainFrame::OnPictureClick() {
  app::play::TogglePause(Engine());
  UpdateTransport();
}

void CMainFrame::OnPictureWheel(int notches) {
  app::play::ChangeVolume(Engine(), notches * app::play::kVolumeStep);
  ShowVolumeNotice();
  UpdateTransport();
}

RECT CMainFrame::PictureScreenRect() const {
  RECT rc = player_container_ ? player_container_->GetPos() : RECT{};
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

void CMainFrame::ShowVolumeNotice() {
  IPlayerInstance* engine = Engine();
  if (!engine || !m_hWnd) return;
  if (!picture_notice_) picture_notice_ = std::make_unique<CPictureNotice>();
  const std::wstring text = engine->IsMuted() ? std::wstring(L"静音") : L"音量 " + std::to_wstring(engine->GetVolume()) + L"%";
  picture_notice_->Show(m_hWnd, PictureScreenRect(), text, L"", kVolumeNoticeMs, paint_manager_.GetDpi());
}

void CMainFrame::ShowResumeNotice(int seconds) {
  if (!m_hWnd) return;
  if (!picture_notice_) picture_notice_ = std::make_unique<CPictureNotice>();
  picture_notice_->Show(m_hWnd, PictureScreenRect(), L"从 " + app::FormatPlayTime(seconds) + L" 继续播放",
                        L"从头播放", kResumeNoticeMs, paint_manager_.GetDpi(), [this] {
                          app::play::SeekTo(Engine(), 0);
                          UpdateTransport();
                        });
}

void CMainFrame::EnterFullScreenView() {
  list_hidden_before_full_screen_ = list_hidden_;
  SetListHidden(true);
  ShowFullScreenBar(false);
  UpdateTransport();
}

void CMainFrame::LeaveFullScreenView() {
  ::KillTimer(m_hWnd, kFullScreenIdleTimer);
  SetListHidden(list_hidden_before_full_screen_);
  ShowFullScreenBar(true);
  full_screen_bar_shown_ = false;
  UpdateTransport();
}

void CMainFrame::ShowFullScreenBar(bool show) {
  if (transport_bar_) transport_bar_->SetVisible(show);
  if (transport_line_) transport_line_->SetVisible(show);
  full_screen_bar_shown_ = full_screen_ && show;
  if (full_screen_ && !show) ::SetCursor(nullptr);
}

void CMainFrame::OnFullScreenActivity() {
  if (!full_screen_) return;
  // Windows repeats WM_MOUSEMOVE without a move (a window appearing, a
  // timer): only a real move or a key counts.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const bool moved = cursor.x != last_full_screen_cursor_.x || cursor.y != last_full_screen_cursor_.y;
  last_full_screen_cursor_ = cursor;
  if (!moved && full_screen_bar_shown_) return;
  if (!full_screen_bar_shown_) ShowFullScreenBar(true);
  ::SetTimer(m_hWnd, kFullScreenIdleTimer, kFullScreenBarIdleMs, nullptr);
}
