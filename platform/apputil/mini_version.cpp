#include "apputil/mini_version.h"

#include <vector>

CMiniVersion::CMiniVersion(const std::wstring& path) : path_(path) {}

bool CMiniVersion::Init() {
  valid_ = false;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path_.c_str(), &ignored);
  if (size == 0) return false;
  std::vector<BYTE> data(size);
  if (!::GetFileVersionInfoW(path_.c_str(), 0, size, data.data())) return false;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return false;
  }
  product_[0] = HIWORD(info->dwProductVersionMS);
  product_[1] = LOWORD(info->dwProductVersionMS);
  product_[2] = HIWORD(info->dwProductVersionLS);
  product_[3] = LOWORD(info->dwProductVersionLS);
  valid_ = true;
  return true;
}

bool CMiniVersion::GetProductVersion(WORD* parts) const {
  if (!valid_ || !parts) return false;
  for (int i = 0; i < 4; ++i) parts[i] = product_[i];
  return true;
}

std::wstring CMiniVersion::GetProductVersionString() const {
  if (!valid_) return {};
  return std::to_wstring(product_[0]) + L"." + std::to_wstring(product_[1]) + L"." +
         std::to_wstring(product_[2]) + L"." + std::to_wstring(product_[3]);
}
