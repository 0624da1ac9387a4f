#include <dxgi1_2.h>

#include "base/logging.h"
#include "player/frame_presenter.h"

namespace player {
namespace {

using Microsoft::WRL::ComPtr;

// The fast path on Windows: the engine draws straight into the swap chain's
// back buffer, so no frame goes through the CPU.
class SwapChainFramePresenter final : public FramePresenter {
 public:
  SwapChainFramePresenter(const VideoDevice& device, ComPtr<IDXGISwapChain1> chain, SIZE size)
      : device_(device), chain_(std::move(chain)), size_(size) {}

  void Follow(IMFMediaEngine* engine, const PictureShape& shape) noexcept override {
    engine_ = engine;
    shape_ = shape;
    last_pts_ = -1;
  }
  bool NeedsTimer() const noexcept override { return true; }
  void OnFrameReady(HWND) noexcept override {}

  bool ShowFrame(HWND window) noexcept override {
    if (!engine_) return true;
    // Each frame once: the tick says S_OK far more often than a frame changes.
    LONGLONG pts = 0;
    if (engine_->OnVideoStreamTick(&pts) != S_OK || pts == last_pts_) return true;
    if (!Draw(window)) return false;
    last_pts_ = pts;
    return true;
  }

  bool Draw(HWND window) noexcept {
    const SIZE video = shape_.display;
    if (!engine_ || video.cx <= 0 || video.cy <= 0) return false;
    IMFMediaEngine* engine = engine_.Get();
    RECT client{};
    GetClientRect(window, &client);
    const SIZE wanted{client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1};
    if (wanted.cx != size_.cx || wanted.cy != size_.cy) {
      if (FAILED(chain_->ResizeBuffers(0, static_cast<UINT>(wanted.cx), static_cast<UINT>(wanted.cy),
                                       DXGI_FORMAT_UNKNOWN, 0)))
        return false;
      size_ = wanted;
    }
    ComPtr<ID3D11Texture2D> back_buffer;
    if (FAILED(chain_->GetBuffer(0, IID_PPV_ARGS(&back_buffer)))) return false;
    const RECT whole{0, 0, size_.cx, size_.cy};
    const RECT picture = FitRect(whole, video);
    // Clear first: TransferVideoFrame fills only the picture rectangle.
    ComPtr<ID3D11RenderTargetView> view;
    if (SUCCEEDED(device_.device()->CreateRenderTargetView(back_buffer.Get(), nullptr, &view))) {
      const float black[4] = {0.f, 0.f, 0.f, 1.f};
      device_.context()->ClearRenderTargetView(view.Get(), black);
    }
    const MFARGB border{0, 0, 0, 255};
    if (FAILED(engine->TransferVideoFrame(back_buffer.Get(), nullptr, &picture, &border))) return false;
    return SUCCEEDED(chain_->Present(1, 0));
  }
  void Paint(HWND window, HDC) noexcept override {
    if (engine_) Draw(window);
  }
  // A new item: black until its first frame, so no picture of the old one stays.
  void Reset() noexcept override {
    engine_.Reset();
    last_pts_ = -1;
    ComPtr<ID3D11Texture2D> back_buffer;
    ComPtr<ID3D11RenderTargetView> view;
    if (FAILED(chain_->GetBuffer(0, IID_PPV_ARGS(&back_buffer))) ||
        FAILED(device_.device()->CreateRenderTargetView(back_buffer.Get(), nullptr, &view)))
      return;
    const float black[4] = {0.f, 0.f, 0.f, 1.f};
    device_.context()->ClearRenderTargetView(view.Get(), black);
    chain_->Present(0, 0);
  }
  bool IsGdi() const noexcept override { return false; }

 private:
  const VideoDevice& device_;
  ComPtr<IDXGISwapChain1> chain_;
  SIZE size_;
  ComPtr<IMFMediaEngine> engine_;
  PictureShape shape_;
  LONGLONG last_pts_ = -1;
};

}  // namespace

std::unique_ptr<FramePresenter> CreateSwapChainPresenter(const VideoDevice& device, HWND window) {
  if (!device.IsReady() || !window) return nullptr;
  ComPtr<IDXGIDevice> dxgi_device;
  ComPtr<IDXGIAdapter> adapter;
  ComPtr<IDXGIFactory2> factory;
  if (FAILED(device.device()->QueryInterface(IID_PPV_ARGS(&dxgi_device))) ||
      FAILED(dxgi_device->GetAdapter(&adapter)) || FAILED(adapter->GetParent(IID_PPV_ARGS(&factory))))
    return nullptr;
  RECT client{};
  GetClientRect(window, &client);
  const SIZE size{client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1};
  DXGI_SWAP_CHAIN_DESC1 desc{};
  desc.Width = static_cast<UINT>(size.cx);
  desc.Height = static_cast<UINT>(size.cy);
  desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.BufferCount = 2;
  desc.Scaling = DXGI_SCALING_STRETCH;
  desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
  desc.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
  ComPtr<IDXGISwapChain1> chain;
  if (FAILED(factory->CreateSwapChainForHwnd(device.device(), window, &desc, nullptr, nullptr, &chain))) {
    LOG_WARNING_MSG("no swap chain for the video window; frames go through the CPU");
    return nullptr;
  }
  factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
  return std::make_unique<SwapChainFramePresenter>(device, std::move(chain), size);
}

}  // namespace player
