#include <memory>

#include "base/logging.h"
#include "player/frame_presenter.h"
#include "player/frame_worker.h"

namespace player {
namespace {

// Frames come finished from the worker at the size they are shown at; the
// UI thread only blits them 1:1 (a stretch only between a resize and the
// next frame).
class GdiFramePresenter final : public FramePresenter {
 public:
  GdiFramePresenter(const VideoDevice& device, HWND window) : worker_(device, window), window_(window) {}
  bool Start() noexcept { return worker_.Start(); }

  void Follow(IMFMediaEngine* engine, const PictureShape& shape) noexcept override {
    shape_ = engine ? shape : PictureShape{};
    worker_.Follow(engine, ShownSize(), shape_.rotation, shape_.engine_aspect);
  }
  bool NeedsTimer() const noexcept override { return false; }
  bool ShowFrame(HWND) noexcept override { return true; }
  void OnFrameReady(HWND window) noexcept override;
  void Paint(HWND window, HDC dc) noexcept override;
  void Reset() noexcept override {
    frame_ = FinishedFrame{};
    shape_ = PictureShape{};
  }
  bool IsGdi() const noexcept override { return true; }

 private:
  SIZE ShownSize() const noexcept;
  void Draw(HWND window, HDC dc) noexcept;

  FrameWorker worker_;
  HWND window_;
  PictureShape shape_;
  FinishedFrame frame_;
};

SIZE GdiFramePresenter::ShownSize() const noexcept {
  RECT client{};
  GetClientRect(window_, &client);
  const RECT picture = FitRect(client, shape_.display);
  return SIZE{picture.right - picture.left, picture.bottom - picture.top};
}

void GdiFramePresenter::OnFrameReady(HWND window) noexcept {
  if (!worker_.TakeFrame(frame_)) return;
  HDC dc = GetDC(window);
  if (!dc) return;
  Draw(window, dc);
  ReleaseDC(window, dc);
}

void GdiFramePresenter::Paint(HWND window, HDC dc) noexcept { Draw(window, dc); }

void GdiFramePresenter::Draw(HWND window, HDC dc) noexcept {
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (frame_.pixels.empty() || shape_.display.cx <= 0) {
    FillRect(dc, &client, black);
    return;
  }
  const RECT picture = FitRect(client, shape_.display);
  const SIZE shown{picture.right - picture.left, picture.bottom - picture.top};
  // Black bars around the picture, painted separately so nothing flickers.
  const RECT bars[] = {{client.left, client.top, client.right, picture.top},
                       {client.left, picture.bottom, client.right, client.bottom},
                       {client.left, picture.top, picture.left, picture.bottom},
                       {picture.right, picture.top, client.right, picture.bottom}};
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = frame_.size.cx;
  info.bmiHeader.biHeight = -frame_.size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (shown.cx == frame_.size.cx && shown.cy == frame_.size.cy) {
    SetDIBitsToDevice(dc, picture.left, picture.top, static_cast<DWORD>(shown.cx), static_cast<DWORD>(shown.cy), 0, 0,
                      0, static_cast<UINT>(frame_.size.cy), frame_.pixels.data(), &info, DIB_RGB_COLORS);
    return;
  }
  // The window changed size since this frame was made: stretch it cheaply
  // until the worker sends one of the new size.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, picture.left, picture.top, shown.cx, shown.cy, 0, 0, frame_.size.cx, frame_.size.cy,
                frame_.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  worker_.SetShownSize(shown);
}

}  // namespace

std::unique_ptr<FramePresenter> CreateGdiPresenter(const VideoDevice& device, HWND window) {
  auto presenter = std::make_unique<GdiFramePresenter>(device, window);
  if (!presenter->Start()) {
    LOG_ERROR_MSG("no frame worker: video will not be shown");
    return nullptr;
  }
  return presenter;
}

}  // namespace player
