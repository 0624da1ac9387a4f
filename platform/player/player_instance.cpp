#include "player/player_instance.h"

#include <mfapi.h>

#include "base/logging.h"
#include "player/abandoned_engines.h"
#include "player/fail_reason.h"
#include "player/module_handle.h"

namespace player {
namespace {

constexpr wchar_t kVideoWindowClass[] = L"OrvaPlayerVideo";
constexpr UINT kDeliverReportsMessage = WM_APP + 0x52;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kStartTimer = 2;
constexpr UINT_PTR kOpenGateTimer = 3;
constexpr UINT_PTR kPaceTimer = 4;
constexpr UINT kFrameIntervalMs = 15;
constexpr UINT kOpenGateIntervalMs = 20;
// Reported as the error code of a video whose picture the media stack drops
// (it would play its sound only).
constexpr int32_t kVideoLostError = -3;

// A local file the engine could not possibly play: missing, a folder, empty.
bool IsUnreadableLocalFile(const std::wstring& path) noexcept {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return true;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  return data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
}

PlayerInstance* InstanceOf(HWND window) noexcept {
  return reinterpret_cast<PlayerInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

bool RegisterPlayerWindowClasses(WNDPROC video_proc) noexcept {
  HINSTANCE module = ThisModule();
  WNDCLASSEXW video_class{};
  video_class.cbSize = sizeof(video_class);
  video_class.style = CS_DBLCLKS;
  video_class.lpfnWndProc = video_proc;
  video_class.hInstance = module;
  video_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  video_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  video_class.lpszClassName = kVideoWindowClass;
  return RegisterClassExW(&video_class) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterPlayerWindowClasses() noexcept {
  UnregisterClassW(kVideoWindowClass, ThisModule());
}

PlayerInstance* PlayerInstance::Create() noexcept {
  try {
    PlayerInstance* instance = new PlayerInstance();
    if (instance->Initialize()) return instance;
    delete instance;
  } catch (...) {
  }
  return nullptr;
}

bool PlayerInstance::Initialize() noexcept {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  com_initialized_ = SUCCEEDED(com);  // RPC_E_CHANGED_MODE: the caller's apartment will do
  if (FAILED(MFStartup(MF_VERSION, MFSTARTUP_FULL))) {
    LOG_ERROR_MSG("Media Foundation is not available");
    return false;
  }
  mf_started_ = true;
  if (!RegisterPlayerWindowClasses(&PlayerInstance::VideoWindowProc)) return false;
  if (!event_messages_.Create([this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
        *result = 0;
        return OnEventWindowMessage(message, wparam, lparam);
      })) {
    return false;
  }
  event_window_ = event_messages_.hwnd();
  device_.Create();  // without it audio still plays
  return true;
}

PlayerInstance::~PlayerInstance() {
  EndSession();
  // Bounded: an engine that does not shut down is left to its thread, and
  // the media stack it is stuck in stays up for it.
  const bool engines_down = retirement_.WaitAll(kShutdownWaitMs) && retirement_.Abandoned() == 0;
  if (!engines_down) {
    LOG_ERROR_MSG("an engine did not shut down in time; it is abandoned");
    // Its thread and the media stack's workers run on, and may call into
    // this library, until the process ends.
    if (!KeepCodeForAbandonedEngines()) LOG_ERROR_MSG("the engine library could not be pinned");
  }
  observer_ = nullptr;
  notify_ = nullptr;
  for (PlayerVideoRecord* record : pending_reports_) record->Release();
  pending_reports_.clear();
  if (current_record_) current_record_->Release();
  presenter_.reset();
  if (video_window_ && IsWindow(video_window_)) {
    SetWindowLongPtrW(video_window_, GWLP_USERDATA, 0);
    DestroyWindow(video_window_);
  }
  event_messages_.Destroy();  // queued reports die with it
  event_window_ = nullptr;
  // A stuck engine was made in this thread's apartment and runs inside Media
  // Foundation: leaving either would free what it still uses.
  if (mf_started_ && engines_down) MFShutdown();
  if (com_initialized_ && engines_down) CoUninitialize();
}

void PlayerInstance::Destroy(PlayerInstance* instance) noexcept {
  if (!instance) return;
  if (instance->delivering_ > 0) {
    // Called from the observer: finish after the delivery loop unwinds.
    instance->destroy_requested_ = true;
    instance->observer_ = nullptr;
    instance->notify_ = nullptr;
    instance->EndSession();
    return;
  }
  delete instance;
}

int32_t PlayerInstance::Attach(HWND main_window, IPlayerNotifyBase* notify) noexcept {
  if (!main_window || !IsWindow(main_window)) return 0;
  if (video_window_ && main_window_ != main_window) {
    SetWindowLongPtrW(video_window_, GWLP_USERDATA, 0);
    DestroyWindow(video_window_);
    video_window_ = nullptr;
    presenter_.reset();
  }
  main_window_ = main_window;
  notify_ = notify;
  if (!video_window_) {
    const int width = video_rect_.right - video_rect_.left;
    const int height = video_rect_.bottom - video_rect_.top;
    video_window_ = CreateWindowExW(0, kVideoWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                    video_rect_.left, video_rect_.top, width > 0 ? width : 0,
                                    height > 0 ? height : 0, main_window, nullptr, ThisModule(), nullptr);
    if (!video_window_) return 0;
    SetWindowLongPtrW(video_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  return 1;
}

void PlayerInstance::SetVideoRect(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept {
  video_rect_ = RECT{left, top, right > left ? right : left, bottom > top ? bottom : top};
  if (video_window_) {
    MoveWindow(video_window_, video_rect_.left, video_rect_.top, video_rect_.right - video_rect_.left,
               video_rect_.bottom - video_rect_.top, TRUE);
  }
}

int32_t PlayerInstance::Play(PlayRecord record) noexcept {
  try {
    const PlayItem item = PlayItem::CopyOf(record);
    if (has_item_ && (state_ == kStateStarted || state_ == kStatePaused)) {
      if (session_) last_position_ = session_->PositionSeconds();
      EndSession();
      ChangeState(kStateStopped);
    } else {
      EndSession();
    }
    StartItem(item);
    return 1;
  } catch (...) {
    return 0;
  }
}

void PlayerInstance::StartItem(const PlayItem& item) {
  item_ = item;
  has_item_ = true;
  state_ = kStateNone;
  duration_ = 0;
  last_position_ = 0;
  video_size_ = SIZE{0, 0};
  shape_ = PictureShape{};
  ++generation_;
  if (presenter_) presenter_->Reset();
  if (video_window_) InvalidateRect(video_window_, nullptr, TRUE);

  const std::wstring& path = item_.texts[kTextPath];
  if (item_.kind == kKindEmpty || path.empty() || (IsLocalPath(path) && IsUnreadableLocalFile(path))) {
    ChangeState(kStateFailed, kUnreadableFileError);
    return;
  }
  // The watchdog covers the wait for another engine's open too.
  SetTimer(event_window_, kStartTimer, kStartTimeoutMs, nullptr);
  if (IsAnotherSourceOpening()) {
    open_waiting_ = true;
    SetTimer(event_window_, kOpenGateTimer, kOpenGateIntervalMs, nullptr);
    return;
  }
  OpenSession();
}

bool PlayerInstance::IsAnotherSourceOpening() noexcept {
  std::erase_if(openings_, [](const std::shared_ptr<const SourceOpening>& opening) { return opening->IsSettled(); });
  return !openings_.empty();
}

void PlayerInstance::OnOpenGateTimer() {
  if (!open_waiting_) {
    KillTimer(event_window_, kOpenGateTimer);
    return;
  }
  if (IsAnotherSourceOpening()) return;
  KillTimer(event_window_, kOpenGateTimer);
  open_waiting_ = false;
  OpenSession();
}

void PlayerInstance::OpenSession() {
  HRESULT error = S_OK;
  session_ = MediaSession::Open(item_.texts[kTextPath], event_window_, generation_, device_, &error);
  if (!session_) {
    KillTimer(event_window_, kStartTimer);
    ChangeState(kStateFailed, static_cast<int32_t>(error));
    return;
  }
  ApplyAudioSettings();
  try {
    openings_.push_back(session_->opening());
  } catch (...) {
  }
}

void PlayerInstance::EndSession() noexcept {
  if (event_window_) {
    KillTimer(event_window_, kFrameTimer);
    KillTimer(event_window_, kStartTimer);
    KillTimer(event_window_, kOpenGateTimer);
  }
  open_waiting_ = false;
  if (session_ && presenter_) presenter_->Follow(nullptr, PictureShape{});
  // Shut down on a thread of its own: it may take a while, or never end.
  if (session_) retirement_.Retire(std::move(session_));
}

void PlayerInstance::StopPlayback() noexcept {
  if (!has_item_ || (state_ != kStateNone && state_ != kStateStarted && state_ != kStatePaused)) {
    EndSession();
    return;
  }
  if (session_) last_position_ = session_->PositionSeconds();
  EndSession();
  ChangeState(kStateStopped);
}

bool PlayerInstance::Pause() noexcept {
  if (state_ != kStateStarted || !session_ || !session_->Pause()) return false;
  last_position_ = session_->PositionSeconds();
  ChangeState(kStatePaused);
  return true;
}

bool PlayerInstance::Resume() noexcept {
  if (state_ != kStatePaused || !session_ || !session_->Play()) return false;
  ChangeState(kStateStarted);
  return true;
}

bool PlayerInstance::PlayNext() noexcept {
  if (next_item_.kind == kKindEmpty || next_item_.texts[kTextPath].empty()) return false;
  PlayRecord record;
  record.kind = next_item_.kind;
  for (int i = 0; i < kTextCount; ++i) record.texts[i] = next_item_.texts[i];
  return Play(record) != 0;
}

void PlayerInstance::GetCurrentVideo(IPlayerVideo** slot) noexcept {
  if (!slot || !current_record_) return;
  current_record_->AddRef();
  *slot = current_record_;
  if (awaiting_fetch_) {
    // The shell has read this report: the next one may replace it.
    awaiting_fetch_ = false;
    KillTimer(event_window_, kPaceTimer);
    PostDelivery();
  }
}

int32_t PlayerInstance::SetNavigation(bool has_previous, PlayRecord next) noexcept {
  try {
    has_previous_ = has_previous;
    next_item_ = PlayItem::CopyOf(next);
    return 1;
  } catch (...) {
    return 0;
  }
}

void PlayerInstance::GetVideoSize(int32_t* width_height) noexcept {
  if (!width_height) return;
  width_height[0] = video_size_.cx;
  width_height[1] = video_size_.cy;
}

void PlayerInstance::SetStateObserver(IPlayerStateObserver* observer) noexcept { observer_ = observer; }

void PlayerInstance::ChangeState(int32_t state, int32_t error_code) {
  state_ = state;
  PlaySnapshot snapshot;
  snapshot.state = state;
  snapshot.duration_seconds = duration_;
  snapshot.position_seconds = state == kStateEnded ? duration_ : last_position_;
  snapshot.video_width = video_size_.cx;
  snapshot.video_height = video_size_.cy;
  snapshot.error_code = error_code;
  if (state == kStateFailed) snapshot.fail_reason = ClassifyFailure(item_.texts[kTextPath], error_code);
  pending_reports_.push_back(PlayerVideoRecord::Create(item_, snapshot));
  PostDelivery();
}

void PlayerInstance::PostDelivery() noexcept {
  // Delivered from the message loop, never inside the caller's own call.
  if (!delivery_posted_ && PostMessageW(event_window_, kDeliverReportsMessage, 0, 0)) delivery_posted_ = true;
}

void PlayerInstance::DeliverReports() {
  delivery_posted_ = false;
  ++delivering_;
  while (!pending_reports_.empty() && !destroy_requested_) {
    if (awaiting_fetch_) {
      // The shell reads the current record some time after each report
      // (through its bus and a posted task). Hold the next report back until
      // it has, so that it reads the record of the report it was told about.
      SetTimer(event_window_, kPaceTimer, kReportPaceMs, nullptr);
      break;
    }
    PlayerVideoRecord* record = pending_reports_.front();
    pending_reports_.pop_front();
    if (current_record_) current_record_->Release();
    current_record_ = record;  // the queue's reference moves here
    if (observer_) {
      awaiting_fetch_ = true;
      record->AddRef();  // the observer may replace current_record_ while it runs
      observer_->OnPlayerStateChanged(record);
      record->Release();
    }
  }
  --delivering_;
}

void PlayerInstance::OnPaceTimer() {
  // Nobody read the last report in time: go on without waiting.
  KillTimer(event_window_, kPaceTimer);
  awaiting_fetch_ = false;
  DeliverReports();
}

void PlayerInstance::UpdateVideoSize() {
  if (!session_) return;
  PictureShape shape = ShapeOf(session_->VideoSize(), session_->PixelAspect(), session_->Rotation());
  shape.engine_aspect = session_->EngineAspect();
  if (shape.display.cx > 0 && shape.display.cy > 0) {
    shape_ = shape;
    video_size_ = shape.display;
  }
  const int32_t duration = session_->DurationSeconds();
  if (duration > 0) duration_ = duration;
}

void PlayerInstance::OnSessionEvent(uint32_t generation, DWORD event, DWORD param) {
  if (generation != generation_ || !session_) return;  // from an engine already gone
  switch (event) {
    case mfengine::kEventLoadedMetadata:
      UpdateVideoSize();
      FollowSession();  // the first frame shows as soon as it is decoded
      break;
    case mfengine::kEventPlaying:
      if (state_ != kStateNone) break;  // a resume: already reported
      KillTimer(event_window_, kStartTimer);
      if (session_->LosesVideo()) {
        LOG_WARNING_MSG(L"the media stack plays only the sound of this FLV file: " + item_.texts[kTextPath]);
        EndSession();
        ChangeState(kStateFailed, kVideoLostError);
        break;
      }
      UpdateVideoSize();
      FollowSession();
      ChangeState(kStateStarted);
      break;
    case mfengine::kEventEnded:
      UpdateVideoSize();
      OnFrameTimer();  // the last frame stays in the window
      EndSession();
      ChangeState(kStateEnded);
      break;
    case mfengine::kEventError: {
      const int32_t code = param ? static_cast<int32_t>(param) : session_->ErrorCode();
      EndSession();
      ChangeState(kStateFailed, code);
      break;
    }
    default:
      break;
  }
}

void PlayerInstance::OnStartTimeout() {
  KillTimer(event_window_, kStartTimer);
  if (state_ != kStateNone || (!session_ && !open_waiting_)) return;
  LOG_WARNING_MSG(L"playback did not start in time: " + item_.texts[kTextPath]);
  EndSession();
  ChangeState(kStateFailed, kStartTimeoutError);
}

bool PlayerInstance::EnsurePresenter() {
  if (presenter_) return true;
  if (!video_window_ || !device_.IsReady()) return false;
  // Wine does not show Direct3D output in child windows; elsewhere the swap
  // chain is preferred and the CPU copy is the fallback.
  if (!IsRunningUnderWine()) presenter_ = CreateSwapChainPresenter(device_, video_window_);
  if (!presenter_) presenter_ = CreateGdiPresenter(device_, video_window_);
  return presenter_ != nullptr;
}

void PlayerInstance::FollowSession() {
  if (!session_ || video_size_.cx <= 0 || !EnsurePresenter()) return;
  presenter_->Follow(session_->engine(), shape_);
  if (presenter_->NeedsTimer()) SetTimer(event_window_, kFrameTimer, kFrameIntervalMs, nullptr);
}

void PlayerInstance::OnFrameTimer() {
  if (!session_ || !video_window_ || !presenter_ || !presenter_->NeedsTimer()) return;
  if (!presenter_->ShowFrame(video_window_)) {
    // The swap chain stopped working (device lost, odd window): copy through the CPU.
    KillTimer(event_window_, kFrameTimer);
    presenter_ = CreateGdiPresenter(device_, video_window_);
    if (presenter_) presenter_->Follow(session_->engine(), shape_);
  }
}

void PlayerInstance::OnVideoWindowPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(video_window_, &paint);
  if (presenter_) {
    presenter_->Paint(video_window_, dc);
  } else {
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EndPaint(video_window_, &paint);
}

void PlayerInstance::OnVideoWindowDestroyed() {
  // The main window is going: its notification object may go with it.
  video_window_ = nullptr;
  main_window_ = nullptr;
  notify_ = nullptr;
  presenter_.reset();
}

bool PlayerInstance::OnEventWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  PlayerInstance* self = this;
  switch (message) {
    case kSessionEventMessage:
      self->OnSessionEvent(static_cast<uint32_t>(wparam), SessionEventCode(lparam), SessionEventParam(lparam));
      return true;
    case kDeliverReportsMessage:
      self->DeliverReports();
      if (self->destroy_requested_ && self->delivering_ == 0) delete self;
      return true;
    case WM_TIMER:
      if (wparam == kFrameTimer) self->OnFrameTimer();
      if (wparam == kStartTimer) self->OnStartTimeout();
      if (wparam == kOpenGateTimer) self->OnOpenGateTimer();
      if (wparam == kPaceTimer) {
        self->OnPaceTimer();
        if (self->destroy_requested_ && self->delivering_ == 0) delete self;
      }
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK PlayerInstance::VideoWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  PlayerInstance* self = InstanceOf(window);
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      self->OnVideoWindowPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_NCHITTEST:
      // The mouse on the picture is the shell's: clicks, double clicks and
      // the wheel go to the main window under it.
      return HTTRANSPARENT;
    case kFrameReadyMessage:
      if (self->presenter_) self->presenter_->OnFrameReady(window);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->OnVideoWindowDestroyed();
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace player
