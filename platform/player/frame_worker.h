#pragma once
// Fetches the engine's video frames on a thread of its own: each new frame
// once (the presentation time changed), transferred at the size it is shown
// at, read back through a ring of staging textures without waiting, and
// handed to the window as a finished top-down BGRA picture. Paced by the
// media clock.

#include <windows.h>
#include <d3d11.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "player/frame_presenter.h"
#include "player/video_device.h"

namespace player {

struct FinishedFrame {
  std::vector<uint32_t> pixels;  // top-down BGRA, size.cx * size.cy
  SIZE size{0, 0};
  LONGLONG pts = -1;  // 100 ns units
};

class FrameWorker {
 public:
  // Frames are announced with kFrameReadyMessage posted to |window|.
  FrameWorker(const VideoDevice& device, HWND window) noexcept;
  // Stops the thread; one stuck in the engine is left behind, not waited for.
  ~FrameWorker();
  FrameWorker(const FrameWorker&) = delete;
  FrameWorker& operator=(const FrameWorker&) = delete;

  bool Start() noexcept;
  // The engine to follow (null: none) and the size its frames are shown at
  // (already fitted to the window) with the rotation to apply.
  void Follow(IMFMediaEngine* engine, SIZE shown, int rotation, SIZE engine_aspect) noexcept;
  void SetShownSize(SIZE shown) noexcept;
  // Swaps the newest finished frame into |frame|; false when there is none.
  bool TakeFrame(FinishedFrame& frame) noexcept;

  // How long a stop waits for the thread.
  static constexpr DWORD kStopWaitMs = 1000;

  // What the worker thread and its owner share; it outlives a stuck thread's owner.
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  HANDLE thread_ = nullptr;
};

}  // namespace player
