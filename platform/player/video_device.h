#pragma once
// The Direct3D 11 device the media engine decodes into, shared by the
// engines of one player instance and by its presenter.

#include <windows.h>
#include <d3d11.h>
#include <mfobjects.h>
#include <wrl/client.h>

namespace player {

class VideoDevice {
 public:
  // Creates a hardware device, or a WARP device when there is no hardware
  // one. False when neither works: the engine then plays audio only.
  bool Create() noexcept;
  bool IsReady() const noexcept { return device_ != nullptr; }

  ID3D11Device* device() const noexcept { return device_.Get(); }
  ID3D11DeviceContext* context() const noexcept { return context_.Get(); }
  IMFDXGIDeviceManager* manager() const noexcept { return manager_.Get(); }

 private:
  Microsoft::WRL::ComPtr<ID3D11Device> device_;
  Microsoft::WRL::ComPtr<ID3D11DeviceContext> context_;
  Microsoft::WRL::ComPtr<IMFDXGIDeviceManager> manager_;
};

// True when the process runs under Wine, which does not show Direct3D output
// in child windows: frames must then be copied through the CPU.
bool IsRunningUnderWine() noexcept;

}  // namespace player
