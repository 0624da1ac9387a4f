#include "player/video_device.h"

#include <d3d10.h>
#include <mfapi.h>

#include "base/logging.h"

namespace player {

bool VideoDevice::Create() noexcept {
  if (device_) return true;
  const UINT flags = D3D11_CREATE_DEVICE_BGRA_SUPPORT | D3D11_CREATE_DEVICE_VIDEO_SUPPORT;
  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                      D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3};
  Microsoft::WRL::ComPtr<ID3D11Device> device;
  Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
  HRESULT hr = E_FAIL;
  for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    for (UINT extra : {flags, static_cast<UINT>(D3D11_CREATE_DEVICE_BGRA_SUPPORT)}) {
      hr = D3D11CreateDevice(nullptr, type, nullptr, extra, levels, ARRAYSIZE(levels), D3D11_SDK_VERSION,
                             &device, nullptr, &context);
      if (SUCCEEDED(hr)) break;
    }
    if (SUCCEEDED(hr)) break;
  }
  if (FAILED(hr)) {
    LOG_ERROR_MSG("no Direct3D 11 device: video will not be shown");
    return false;
  }
  // The engine decodes on its own threads into this device.
  Microsoft::WRL::ComPtr<ID3D10Multithread> multithread;
  if (SUCCEEDED(device.As(&multithread))) multithread->SetMultithreadProtected(TRUE);

  UINT token = 0;
  Microsoft::WRL::ComPtr<IMFDXGIDeviceManager> manager;
  if (FAILED(MFCreateDXGIDeviceManager(&token, &manager)) || FAILED(manager->ResetDevice(device.Get(), token))) {
    LOG_ERROR_MSG("no DXGI device manager: video will not be shown");
    return false;
  }
  device_ = device;
  context_ = context;
  manager_ = manager;
  return true;
}

bool IsRunningUnderWine() noexcept {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace player
