#pragma once
// A fresh folder below the temporary folder, for one test's files; removed
// with everything in it when the object goes.

#include <string>
#include <vector>

namespace test_support {

class ScopedTempFolder {
 public:
  // prefix names the folder ("orva-<prefix>-<pid>-<n>") so leftovers say whose they are.
  explicit ScopedTempFolder(const std::wstring& prefix = L"test");
  ~ScopedTempFolder();
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

  const std::wstring& path() const noexcept { return path_; }
  std::wstring Join(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// The folder of the running test program, with a trailing separator (the
// engine library and the test media sit beside the tests).
std::wstring ProgramFolder();

// The names in a folder (files and folders, without "." and "..").
std::vector<std::wstring> ListFolder(const std::wstring& folder);

// Removes a folder and everything in it (read-only files too).
void RemoveFolderTree(const std::wstring& folder);

}  // namespace test_support
