#include <cstdint>
#include <cstring>
#include <vector>

#include "base/logging.h"
#include "player/frame_presenter.h"

namespace player {
namespace {

using Microsoft::WRL::ComPtr;

class GdiFramePresenter final : public FramePresenter {
 public:
  explicit GdiFramePresenter(const VideoDevice& device) : device_(device) {}

  bool ShowFrame(IMFMediaEngine* engine, SIZE video, HWND window) noexcept override;
  void Paint(HWND window, HDC dc) noexcept override;
  void Reset() noexcept override {
    pixels_.clear();
    frame_ = {0, 0};
  }
  bool IsGdi() const noexcept override { return true; }

 private:
  bool EnsureTextures(SIZE video) noexcept;
  void Draw(HWND window, HDC dc) const noexcept;

  const VideoDevice& device_;
  ComPtr<ID3D11Texture2D> target_;
  ComPtr<ID3D11Texture2D> staging_;
  SIZE texture_size_{0, 0};
  std::vector<uint32_t> pixels_;  // last frame, top-down BGRA
  SIZE frame_{0, 0};
};

bool GdiFramePresenter::EnsureTextures(SIZE video) noexcept {
  if (target_ && texture_size_.cx == video.cx && texture_size_.cy == video.cy) return true;
  target_.Reset();
  staging_.Reset();
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = static_cast<UINT>(video.cx);
  desc.Height = static_cast<UINT>(video.cy);
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  if (FAILED(device_.device()->CreateTexture2D(&desc, nullptr, &target_))) return false;
  desc.Usage = D3D11_USAGE_STAGING;
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  if (FAILED(device_.device()->CreateTexture2D(&desc, nullptr, &staging_))) {
    target_.Reset();
    return false;
  }
  texture_size_ = video;
  return true;
}

bool GdiFramePresenter::ShowFrame(IMFMediaEngine* engine, SIZE video, HWND window) noexcept {
  if (!engine || video.cx <= 0 || video.cy <= 0 || !device_.IsReady()) return false;
  try {
    if (!EnsureTextures(video)) return false;
    const RECT whole{0, 0, video.cx, video.cy};
    const MFARGB black{0, 0, 0, 255};
    if (FAILED(engine->TransferVideoFrame(target_.Get(), nullptr, &whole, &black))) return false;
    ID3D11DeviceContext* context = device_.context();
    context->CopyResource(staging_.Get(), target_.Get());
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (FAILED(context->Map(staging_.Get(), 0, D3D11_MAP_READ, 0, &mapped))) return false;
    pixels_.resize(static_cast<size_t>(video.cx) * static_cast<size_t>(video.cy));
    const size_t row_bytes = static_cast<size_t>(video.cx) * sizeof(uint32_t);
    for (LONG y = 0; y < video.cy; ++y) {
      std::memcpy(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(video.cx),
                  static_cast<const uint8_t*>(mapped.pData) + static_cast<size_t>(y) * mapped.RowPitch, row_bytes);
    }
    context->Unmap(staging_.Get(), 0);
    frame_ = video;
  } catch (...) {
    return false;
  }
  if (window) {
    HDC dc = GetDC(window);
    if (dc) {
      Draw(window, dc);
      ReleaseDC(window, dc);
    }
  }
  return true;
}

void GdiFramePresenter::Paint(HWND window, HDC dc) noexcept { Draw(window, dc); }

void GdiFramePresenter::Draw(HWND window, HDC dc) const noexcept {
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (pixels_.empty() || frame_.cx <= 0 || frame_.cy <= 0) {
    FillRect(dc, &client, black);
    return;
  }
  const RECT picture = FitRect(client, frame_);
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
  info.bmiHeader.biWidth = frame_.cx;
  info.bmiHeader.biHeight = -frame_.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top, 0, 0,
                frame_.cx, frame_.cy, pixels_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

std::unique_ptr<FramePresenter> CreateGdiPresenter(const VideoDevice& device) {
  return std::make_unique<GdiFramePresenter>(device);
}

RECT FitRect(const RECT& client, SIZE video) noexcept {
  const LONG width = client.right - client.left;
  const LONG height = client.bottom - client.top;
  if (width <= 0 || height <= 0 || video.cx <= 0 || video.cy <= 0) return RECT{client.left, client.top, client.left, client.top};
  LONG fit_width = width;
  LONG fit_height = static_cast<LONG>(static_cast<long long>(width) * video.cy / video.cx);
  if (fit_height > height) {
    fit_height = height;
    fit_width = static_cast<LONG>(static_cast<long long>(height) * video.cx / video.cy);
  }
  const LONG left = client.left + (width - fit_width) / 2;
  const LONG top = client.top + (height - fit_height) / 2;
  return RECT{left, top, left + fit_width, top + fit_height};
}

}  // namespace player
