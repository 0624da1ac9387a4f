#pragma once
// A private registry key under HKEY_CURRENT_USER for one test, deleted with
// everything below it afterwards.

#include <windows.h>

#include <string>

namespace test {

class TestRegistryRoot {
 public:
  explicit TestRegistryRoot(const std::wstring& name)
      : path_(L"Software\\OrvaPlayTests\\" + name + L"-" + std::to_wstring(GetCurrentProcessId())) {
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~TestRegistryRoot() {
    if (key_) RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  TestRegistryRoot(const TestRegistryRoot&) = delete;
  TestRegistryRoot& operator=(const TestRegistryRoot&) = delete;

  HKEY key() const { return key_; }

 private:
  std::wstring path_;
  HKEY key_ = nullptr;
};

}  // namespace test
