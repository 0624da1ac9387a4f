#include "player/media_session.h"

#include <dxgiformat.h>
#include <mfapi.h>
#include <oleauto.h>

#include <atomic>
#include <cmath>
#include <mutex>

#include "base/logging.h"
#include "player/container_shape.h"
#include "player/frame_presenter.h"

namespace player {

// Moves engine events to the UI thread. The target is cleared under the lock
// before the engine shuts down, so a late callback posts nothing.
class EngineEventSink final : public IMFMediaEngineNotify {
 public:
  EngineEventSink(HWND target, uint32_t generation, std::shared_ptr<SourceOpening> opening)
      : target_(target), generation_(generation), opening_(std::move(opening)) {}

  void Detach() noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    target_ = nullptr;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IMFMediaEngineNotify)) {
      *object = static_cast<IMFMediaEngineNotify*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.fetch_add(1) + 1; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = references_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE EventNotify(DWORD event, DWORD_PTR param1, DWORD) override {
    if (EndsOpening(event)) opening_->MarkSettled();
    std::lock_guard<std::mutex> lock(mutex_);
    if (target_) PostMessageW(target_, kSessionEventMessage, generation_, PackSessionEvent(event, static_cast<DWORD>(param1)));
    return S_OK;
  }

 private:
  ~EngineEventSink() = default;

  // Events that come only once the source has opened or failed to.
  static bool EndsOpening(DWORD event) noexcept {
    switch (event) {
      case mfengine::kEventAbort:
      case mfengine::kEventError:
      case mfengine::kEventLoadedMetadata:
      case mfengine::kEventLoadedData:
      case mfengine::kEventPlaying:
      case mfengine::kEventCanPlay:
      case mfengine::kEventEnded:
      case mfengine::kEventFirstFrameReady:
        return true;
      default:
        return false;
    }
  }

  std::atomic<ULONG> references_{1};
  std::mutex mutex_;
  HWND target_;
  const uint32_t generation_;
  const std::shared_ptr<SourceOpening> opening_;
};

namespace {

using Microsoft::WRL::ComPtr;

// A BSTR that frees itself.
class OwnedBstr {
 public:
  explicit OwnedBstr(const std::wstring& text)
      : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~OwnedBstr() { SysFreeString(value_); }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  BSTR get() const noexcept { return value_; }

 private:
  BSTR value_;
};

int32_t ToSeconds(double seconds) noexcept {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  if (seconds > 2e9) return 2000000000;
  return static_cast<int32_t>(std::llround(seconds));
}

}  // namespace

std::unique_ptr<MediaSession> MediaSession::Open(const std::wstring& url, HWND event_window, uint32_t generation,
                                                 const VideoDevice& device, HRESULT* error) {
  HRESULT ignored = S_OK;
  HRESULT& hr = error ? *error : ignored;
  std::unique_ptr<MediaSession> session(new MediaSession());
  session->opening_ = std::make_shared<SourceOpening>();
  session->sink_.Attach(new EngineEventSink(event_window, generation, session->opening_));

  ComPtr<IMFMediaEngineClassFactory> factory;
  hr = CoCreateInstance(mfengine::kClsidMediaEngineClassFactory, nullptr, CLSCTX_INPROC_SERVER,
                        IID_PPV_ARGS(&factory));
  if (FAILED(hr)) return nullptr;
  ComPtr<IMFAttributes> attributes;
  hr = MFCreateAttributes(&attributes, 3);
  if (FAILED(hr)) return nullptr;
  attributes->SetUnknown(mfengine::kAttrCallback, session->sink_.Get());
  // Frame-server mode: no playback window; frames are fetched by the presenter.
  if (device.IsReady()) attributes->SetUnknown(mfengine::kAttrDxgiManager, device.manager());
  attributes->SetUINT32(mfengine::kAttrVideoOutputFormat, DXGI_FORMAT_B8G8R8A8_UNORM);
  hr = factory->CreateInstance(0, attributes.Get(), &session->engine_);
  if (FAILED(hr)) return nullptr;

  OwnedBstr source(url);
  if (!source.get()) {
    hr = E_OUTOFMEMORY;
    return nullptr;
  }
  const ContainerShape shape = ReadContainerShape(url);
  session->rotation_ = shape.rotation;
  session->container_aspect_ = shape.pixel_aspect;
  session->flv_with_video_ = shape.flv_with_video;
  hr = session->engine_->SetSource(source.get());
  if (SUCCEEDED(hr)) hr = session->engine_->Play();
  if (FAILED(hr)) {
    session->opening_->MarkSettled();  // nothing is opening
    return nullptr;  // the destructor shuts the engine down
  }
  return session;
}

void MediaSession::BeginRetire() noexcept {
  if (detached_) return;
  detached_ = true;
  if (sink_) sink_->Detach();
}

MediaSession::~MediaSession() {
  BeginRetire();
  if (engine_) {
    // An engine whose pipeline still runs can deadlock in Shutdown (seen under
    // Wine when a sample is in flight): pause it and give the pipeline time to
    // settle first. An ended or failed engine has nothing running.
    ULONGLONG settle_from = 0;
    if (!engine_->IsEnded() && ErrorCode() == 0) {
      if (!engine_->IsPaused()) {
        engine_->SetMuted(TRUE);
        engine_->Pause();
        settle_from = GetTickCount64();
      } else if (paused_at_ != 0) {
        settle_from = paused_at_;  // paused by the user a moment ago
      }
    }
    if (settle_from) {
      const ULONGLONG waited = GetTickCount64() - settle_from;
      if (waited < kSettleMs) Sleep(static_cast<DWORD>(kSettleMs - waited));
    }
    engine_->Shutdown();
  }
}

bool MediaSession::Play() noexcept { return engine_ && SUCCEEDED(engine_->Play()); }
bool MediaSession::Pause() noexcept {
  if (!engine_ || FAILED(engine_->Pause())) return false;
  paused_at_ = GetTickCount64();
  return true;
}

int32_t MediaSession::DurationSeconds() const noexcept { return engine_ ? ToSeconds(engine_->GetDuration()) : 0; }

int32_t MediaSession::PositionSeconds() const noexcept {
  if (!engine_) return 0;
  const double now = engine_->GetCurrentTime();
  return std::isfinite(now) && now > 0 ? static_cast<int32_t>(now) : 0;
}

SIZE MediaSession::VideoSize() const noexcept {
  SIZE size{0, 0};
  if (!engine_ || !engine_->HasVideo()) return size;
  DWORD width = 0, height = 0;
  if (SUCCEEDED(engine_->GetNativeVideoSize(&width, &height))) {
    size.cx = static_cast<LONG>(width);
    size.cy = static_cast<LONG>(height);
  }
  return size;
}

SIZE MediaSession::EngineAspect() const noexcept {
  DWORD x = 0, y = 0;
  if (!engine_ || !engine_->HasVideo() || FAILED(engine_->GetVideoAspectRatio(&x, &y))) return SIZE{0, 0};
  return SIZE{static_cast<LONG>(x), static_cast<LONG>(y)};
}

SIZE MediaSession::PixelAspect() const noexcept {
  // What the file records wins: Wine's engine reports every picture as if
  // its samples were square.
  if (container_aspect_.cx > 0 && container_aspect_.cy > 0) return container_aspect_;
  DWORD x = 0, y = 0;
  if (!engine_ || !engine_->HasVideo() || FAILED(engine_->GetVideoAspectRatio(&x, &y))) return SIZE{0, 0};
  // The engine gives the picture's aspect ratio; the pixel's follows from it.
  return PixelAspectOf(VideoSize(), SIZE{static_cast<LONG>(x), static_cast<LONG>(y)});
}

int32_t MediaSession::ErrorCode() const noexcept {
  if (!engine_) return 0;
  ComPtr<IMFMediaError> error;
  if (FAILED(engine_->GetError(&error)) || !error) return 0;
  return error->GetErrorCode();
}

}  // namespace player

namespace player {

bool MediaSession::SeekTo(int64_t position_ms) noexcept {
  if (!engine_) return false;
  return SUCCEEDED(engine_->SetCurrentTime(static_cast<double>(position_ms) / 1000.0));
}

int64_t MediaSession::PositionMs() const noexcept {
  if (!engine_) return 0;
  const double now = engine_->GetCurrentTime();
  return std::isfinite(now) && now > 0 ? static_cast<int64_t>(now * 1000.0) : 0;
}

int64_t MediaSession::DurationMs() const noexcept {
  if (!engine_) return 0;
  const double duration = engine_->GetDuration();
  if (!std::isfinite(duration) || duration <= 0 || duration > 1e9) return 0;  // unknown or endless (a stream)
  return static_cast<int64_t>(duration * 1000.0);
}

void MediaSession::SetAudio(int32_t volume, bool muted) noexcept {
  if (!engine_) return;
  engine_->SetVolume(static_cast<double>(volume) / 100.0);
  engine_->SetMuted(muted ? TRUE : FALSE);
}

int32_t MediaSession::Volume() const noexcept {
  if (!engine_) return 0;
  const double volume = engine_->GetVolume();
  return std::isfinite(volume) ? static_cast<int32_t>(std::lround(volume * 100.0)) : 0;
}

bool MediaSession::IsMuted() const noexcept { return engine_ && engine_->GetMuted(); }

}  // namespace player
