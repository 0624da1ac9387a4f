#pragma once
// Shows the media engine's video frames in the video window.

#include <windows.h>

#include <memory>

#include "player/media_engine_api.h"
#include "player/video_device.h"

namespace player {

// The picture's shape: the size it is shown at before fitting (sample aspect
// ratio applied, turned by the rotation) and the clockwise rotation of the
// decoded frame, 0, 90, 180 or 270.
struct PictureShape {
  SIZE display{0, 0};
  int rotation = 0;
  // The aspect ratio the engine itself keeps when it transfers a frame
  // (unturned); where it differs from the display's, the frame is widened
  // after the transfer. 0 x 0: the display's.
  SIZE engine_aspect{0, 0};
};

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // Shows |engine|'s frames from now on, each once; null stops (before the
  // engine is shut down).
  virtual void Follow(IMFMediaEngine* engine, const PictureShape& shape) noexcept = 0;
  // For presenters that draw on the UI thread: called from the frame timer;
  // false when the presenter no longer works.
  virtual bool NeedsTimer() const noexcept = 0;
  virtual bool ShowFrame(HWND window) noexcept = 0;
  // A finished frame was handed over (kFrameReadyMessage on the window).
  virtual void OnFrameReady(HWND window) noexcept = 0;
  // Redraws for WM_PAINT: the last frame, or black.
  virtual void Paint(HWND window, HDC dc) noexcept = 0;
  // Forgets the last frame (a new item starts).
  virtual void Reset() noexcept = 0;
  // True for the CPU-copy GDI presenter.
  virtual bool IsGdi() const noexcept = 0;
};

// Posted to the video window when the worker has a new frame ready.
inline constexpr UINT kFrameReadyMessage = WM_APP + 0x53;

// CPU copy on a worker: engine -> texture of the shown size -> staging
// textures -> memory, drawn 1:1 on the UI thread. Visible everywhere, Wine
// included.
std::unique_ptr<FramePresenter> CreateGdiPresenter(const VideoDevice& device, HWND window);
// A flip-model swap chain on the video window; null when it cannot be made.
std::unique_ptr<FramePresenter> CreateSwapChainPresenter(const VideoDevice& device, HWND window);

// The rectangle of |client| that shows a |video|-sized picture, centred,
// keeping its aspect ratio.
RECT FitRect(const RECT& client, SIZE video) noexcept;

// The picture's shape from the decoded size, the sample (pixel) aspect ratio
// and the rotation; a ratio of 0 counts as square.
PictureShape ShapeOf(SIZE native, SIZE pixel_aspect, int rotation) noexcept;
// The sample aspect ratio that makes a |native|-sized frame |picture_aspect|
// wide (what the engine's GetVideoAspectRatio reports); 0 x 0 when unknown.
SIZE PixelAspectOf(SIZE native, SIZE picture_aspect) noexcept;

}  // namespace player
