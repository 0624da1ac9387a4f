#include "player/frame_worker.h"

#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/logging.h"

namespace player {

using Microsoft::WRL::ComPtr;

namespace {

constexpr int kStagingCount = 3;
constexpr LONGLONG kTicksPerMs = 10000;
// Polling bounds: fine enough for 60 fps, coarse enough to cost nothing.
constexpr DWORD kMinWaitMs = 1;
constexpr DWORD kMaxWaitMs = 10;
constexpr DWORD kReadBackWaitMs = 2;

// Copies a mapped |source| (source_size, rows |pitch| bytes apart) into
// |out|, turned clockwise by |rotation| and, where the engine kept another
// aspect ratio, stretched to |out_size| (nearest pixel).
void CopyRotated(const uint8_t* source, UINT pitch, SIZE source_size, int rotation, SIZE out_size,
                 uint32_t* out) noexcept {
  const bool sideways = rotation == 90 || rotation == 270;
  const SIZE upright{sideways ? source_size.cy : source_size.cx, sideways ? source_size.cx : source_size.cy};
  if (rotation == 0 && upright.cx == out_size.cx && upright.cy == out_size.cy) {
    const size_t row = static_cast<size_t>(source_size.cx) * sizeof(uint32_t);
    for (LONG y = 0; y < source_size.cy; ++y) {
      std::memcpy(out + static_cast<size_t>(y) * out_size.cx, source + static_cast<size_t>(y) * pitch, row);
    }
    return;
  }
  const auto at = [&](LONG x, LONG y) {
    return reinterpret_cast<const uint32_t*>(source + static_cast<size_t>(y) * pitch)[x];
  };
  std::vector<LONG> columns;
  try {
    columns.resize(static_cast<size_t>(out_size.cx));
  } catch (...) {
    return;
  }
  for (LONG x = 0; x < out_size.cx; ++x) columns[x] = static_cast<LONG>(static_cast<long long>(x) * upright.cx / out_size.cx);
  for (LONG y = 0; y < out_size.cy; ++y) {
    const LONG v = static_cast<LONG>(static_cast<long long>(y) * upright.cy / out_size.cy);
    uint32_t* line = out + static_cast<size_t>(y) * out_size.cx;
    for (LONG x = 0; x < out_size.cx; ++x) {
      const LONG u = columns[x];  // (u, v) in the upright picture
      switch (rotation) {
        case 0:   line[x] = at(u, v); break;
        case 90:  line[x] = at(v, source_size.cy - 1 - u); break;
        case 180: line[x] = at(source_size.cx - 1 - u, source_size.cy - 1 - v); break;
        default:  line[x] = at(source_size.cx - 1 - v, u); break;  // 270
      }
    }
  }
}

}  // namespace

struct FrameWorker::Shared {
  std::mutex mutex;
  HANDLE wake = nullptr;  // auto-reset
  bool stop = false;
  // What to follow, set by the UI thread.
  ComPtr<IMFMediaEngine> engine;
  SIZE shown{0, 0};
  int rotation = 0;
  SIZE engine_aspect{0, 0};
  uint32_t generation = 0;  // changes with engine or size
  // The newest finished frame, waiting for the window.
  FinishedFrame ready;
  bool has_ready = false;
  bool posted = false;

  HWND window = nullptr;
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  HMODULE pinned = nullptr;

  ~Shared() {
    if (wake) CloseHandle(wake);
  }
};

namespace {

// The thread's own state: textures, the read-back ring, pacing.
class FrameLoop {
 public:
  explicit FrameLoop(FrameWorker::Shared& shared) : shared_(shared) {}
  void Run() noexcept;

 private:
  struct Pending {
    int slot = -1;
    LONGLONG pts = 0;
    uint32_t generation = 0;
  };

  DWORD Step() noexcept;
  bool EnsureTextures(SIZE size) noexcept;
  void Transfer(IMFMediaEngine* engine, LONGLONG pts, uint32_t generation) noexcept;
  void ReadBack() noexcept;
  DWORD WaitAfterFrame(IMFMediaEngine* engine) const noexcept;

  FrameWorker::Shared& shared_;
  ComPtr<ID3D11Texture2D> target_;
  ComPtr<ID3D11Texture2D> staging_[kStagingCount];
  SIZE texture_size_{0, 0};
  int next_slot_ = 0;
  std::vector<Pending> pending_;  // oldest first
  uint32_t generation_ = 0;
  SIZE shown_{0, 0};
  int rotation_ = 0;
  SIZE engine_aspect_{0, 0};
  SIZE out_size_{0, 0};
  LONGLONG last_pts_ = -1;
  LONGLONG interval_ = 0;  // between the last two frames, 100 ns
  FinishedFrame spare_;
};

void FrameLoop::Run() noexcept {
  for (;;) {
    const DWORD wait = Step();
    if (WaitForSingleObject(shared_.wake, wait) == WAIT_FAILED) Sleep(kMaxWaitMs);
    std::lock_guard<std::mutex> lock(shared_.mutex);
    if (shared_.stop) break;
  }
  pending_.clear();
}

DWORD FrameLoop::Step() noexcept {
  ComPtr<IMFMediaEngine> engine;
  uint32_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(shared_.mutex);
    if (shared_.stop) return 0;
    engine = shared_.engine;
    generation = shared_.generation;
    shown_ = shared_.shown;
    rotation_ = shared_.rotation;
    engine_aspect_ = shared_.engine_aspect;
  }
  if (generation != generation_) {
    generation_ = generation;
    last_pts_ = -1;  // the first frame after a change is shown whatever its time
    interval_ = 0;
  }
  if (!engine || shown_.cx <= 0 || shown_.cy <= 0) {
    pending_.clear();
    return INFINITE;
  }
  ReadBack();
  LONGLONG pts = 0;
  if (engine->OnVideoStreamTick(&pts) == S_OK && pts != last_pts_) {
    if (last_pts_ >= 0 && pts > last_pts_) interval_ = pts - last_pts_;
    last_pts_ = pts;
    Transfer(engine.Get(), pts, generation);
    ReadBack();
  }
  const DWORD wait = WaitAfterFrame(engine.Get());
  return pending_.empty() ? wait : std::min(wait, kReadBackWaitMs);
}

DWORD FrameLoop::WaitAfterFrame(IMFMediaEngine* engine) const noexcept {
  if (interval_ <= 0 || last_pts_ < 0) return 4;
  // Wake when the media clock reaches the next frame.
  const double now = engine->GetCurrentTime();
  if (!std::isfinite(now)) return 4;
  const LONGLONG clock = static_cast<LONGLONG>(now * 1e7);
  const LONGLONG due = last_pts_ + interval_;
  const LONGLONG ms = (due - clock) / kTicksPerMs;
  return static_cast<DWORD>(std::clamp<LONGLONG>(ms, kMinWaitMs, kMaxWaitMs));
}

bool FrameLoop::EnsureTextures(SIZE size) noexcept {
  if (target_ && texture_size_.cx == size.cx && texture_size_.cy == size.cy) return true;
  pending_.clear();
  target_.Reset();
  for (auto& staging : staging_) staging.Reset();
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = static_cast<UINT>(size.cx);
  desc.Height = static_cast<UINT>(size.cy);
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  if (FAILED(shared_.device->CreateTexture2D(&desc, nullptr, &target_))) return false;
  desc.Usage = D3D11_USAGE_STAGING;
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  for (auto& staging : staging_) {
    if (FAILED(shared_.device->CreateTexture2D(&desc, nullptr, &staging))) {
      target_.Reset();
      return false;
    }
  }
  texture_size_ = size;
  return true;
}

void FrameLoop::Transfer(IMFMediaEngine* engine, LONGLONG pts, uint32_t generation) noexcept {
  // Skip rather than wait: every staging texture is still being read back.
  if (pending_.size() >= kStagingCount) return;
  const bool sideways = rotation_ == 90 || rotation_ == 270;
  SIZE size = sideways ? SIZE{shown_.cy, shown_.cx} : shown_;
  if (engine_aspect_.cx > 0 && engine_aspect_.cy > 0) {
    // The engine letterboxes to its own aspect ratio inside the texture:
    // give it a texture of that shape and widen the frame on the way out.
    const LONG wide = static_cast<LONG>((static_cast<long long>(size.cy) * engine_aspect_.cx + engine_aspect_.cy / 2) /
                                        engine_aspect_.cy);
    if (wide > 0 && std::abs(wide - size.cx) > 1) size.cx = wide;
  }
  if (!EnsureTextures(size)) return;
  out_size_ = shown_;
  const RECT whole{0, 0, size.cx, size.cy};
  const MFARGB black{0, 0, 0, 255};
  if (FAILED(engine->TransferVideoFrame(target_.Get(), nullptr, &whole, &black))) return;
  const int slot = next_slot_;
  next_slot_ = (next_slot_ + 1) % kStagingCount;
  shared_.context->CopyResource(staging_[slot].Get(), target_.Get());
  try {
    pending_.push_back(Pending{slot, pts, generation});
  } catch (...) {
  }
}

void FrameLoop::ReadBack() noexcept {
  while (!pending_.empty()) {
    const Pending frame = pending_.front();
    ID3D11Texture2D* staging = staging_[frame.slot].Get();
    D3D11_MAPPED_SUBRESOURCE mapped{};
    const HRESULT hr = shared_.context->Map(staging, 0, D3D11_MAP_READ, D3D11_MAP_FLAG_DO_NOT_WAIT, &mapped);
    if (hr == DXGI_ERROR_WAS_STILL_DRAWING) return;  // later, without blocking
    pending_.erase(pending_.begin());
    if (FAILED(hr)) continue;
    const SIZE out = out_size_;
    try {
      spare_.pixels.resize(static_cast<size_t>(out.cx) * static_cast<size_t>(out.cy));
    } catch (...) {
      shared_.context->Unmap(staging, 0);
      continue;
    }
    CopyRotated(static_cast<const uint8_t*>(mapped.pData), mapped.RowPitch, texture_size_, rotation_, out,
                spare_.pixels.data());
    shared_.context->Unmap(staging, 0);
    spare_.size = out;
    spare_.pts = frame.pts;
    bool post = false;
    {
      std::lock_guard<std::mutex> lock(shared_.mutex);
      if (frame.generation != shared_.generation) continue;  // of an older engine or size
      std::swap(shared_.ready, spare_);
      shared_.has_ready = true;
      post = !shared_.posted;
      shared_.posted = true;
    }
    if (post && !PostMessageW(shared_.window, kFrameReadyMessage, 0, 0)) {
      std::lock_guard<std::mutex> lock(shared_.mutex);
      shared_.posted = false;
    }
  }
}

DWORD WINAPI FrameThread(void* parameter) {
  auto* holder = static_cast<std::shared_ptr<FrameWorker::Shared>*>(parameter);
  std::shared_ptr<FrameWorker::Shared> shared = std::move(*holder);
  delete holder;
  const HMODULE pinned = shared->pinned;
  timeBeginPeriod(1);  // pacing at 60 fps needs waits finer than the default tick
  {
    FrameLoop loop(*shared);
    loop.Run();
  }
  timeEndPeriod(1);
  shared.reset();
  FreeLibraryAndExitThread(pinned, 0);
}

}  // namespace

FrameWorker::FrameWorker(const VideoDevice& device, HWND window) noexcept {
  try {
    shared_ = std::make_shared<Shared>();
  } catch (...) {
    return;
  }
  shared_->window = window;
  shared_->device = device.device();
  shared_->context = device.context();
}

bool FrameWorker::Start() noexcept {
  if (!shared_ || thread_ || !shared_->device) return false;
  shared_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!shared_->wake) return false;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&FrameThread),
                          &shared_->pinned))
    return false;
  auto* holder = new (std::nothrow) std::shared_ptr<Shared>(shared_);
  if (holder) thread_ = CreateThread(nullptr, 0, &FrameThread, holder, 0, nullptr);
  if (!thread_) {
    delete holder;
    FreeLibrary(shared_->pinned);
    return false;
  }
  return true;
}

FrameWorker::~FrameWorker() {
  if (!thread_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
    shared_->engine.Reset();
  }
  SetEvent(shared_->wake);
  if (WaitForSingleObject(thread_, kStopWaitMs) != WAIT_OBJECT_0) {
    LOG_ERROR_MSG("the frame worker did not stop in time; it is left behind");
  }
  CloseHandle(thread_);
}

void FrameWorker::Follow(IMFMediaEngine* engine, SIZE shown, int rotation, SIZE engine_aspect) noexcept {
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->engine = engine;
    shared_->shown = shown;
    shared_->rotation = rotation;
    shared_->engine_aspect = engine_aspect;
    ++shared_->generation;
    shared_->has_ready = false;
  }
  if (shared_->wake) SetEvent(shared_->wake);
}

void FrameWorker::SetShownSize(SIZE shown) noexcept {
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->shown.cx == shown.cx && shared_->shown.cy == shown.cy) return;
    shared_->shown = shown;
    ++shared_->generation;
  }
  if (shared_->wake) SetEvent(shared_->wake);
}

bool FrameWorker::TakeFrame(FinishedFrame& frame) noexcept {
  if (!shared_) return false;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->posted = false;
  if (!shared_->has_ready) return false;
  std::swap(frame, shared_->ready);
  shared_->has_ready = false;
  return true;
}

}  // namespace player
