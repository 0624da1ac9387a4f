#pragma once
// Shows the media engine's current video frame in the video window.

#include <windows.h>

#include <memory>

#include "player/media_engine_api.h"
#include "player/video_device.h"

namespace player {

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // Fetches the engine's current frame (native size |video|) and shows it
  // letterboxed in |window|. False when the frame could not be shown.
  virtual bool ShowFrame(IMFMediaEngine* engine, SIZE video, HWND window) noexcept = 0;
  // Redraws for WM_PAINT: the last frame, or black.
  virtual void Paint(HWND window, HDC dc) noexcept = 0;
  // Forgets the last frame (a new item starts).
  virtual void Reset() noexcept = 0;
  // True for the CPU-copy GDI presenter.
  virtual bool IsGdi() const noexcept = 0;
};

// CPU copy: engine -> render-target texture -> staging texture -> memory ->
// StretchDIBits. Slower, but visible everywhere, Wine included.
std::unique_ptr<FramePresenter> CreateGdiPresenter(const VideoDevice& device);
// A flip-model swap chain on the video window; null when it cannot be made.
std::unique_ptr<FramePresenter> CreateSwapChainPresenter(const VideoDevice& device, HWND window);

// The rectangle of |client| that shows a |video|-sized picture, centred,
// keeping its aspect ratio.
RECT FitRect(const RECT& client, SIZE video) noexcept;

}  // namespace player
