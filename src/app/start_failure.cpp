#include "app/start_failure.h"

#include <windows.h>

#include <vector>

namespace app {
namespace {

constexpr wchar_t kMainLayout[] = L"skin.xml";
constexpr wchar_t kBoxTitle[] = L"欧瓦影音";

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') return folder + name;
  return folder + L"\\" + name;
}

// Without "." and ".." steps, so the user reads a plain path.
std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> buffer(needed);
  const DWORD length = ::GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
  return length == 0 || length >= needed ? path : std::wstring(buffer.data(), length);
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring StartFailureText(const std::wstring& skin_folder, const std::wstring& program_folder) {
  const std::wstring chosen = FullPath(Join(skin_folder, kMainLayout));
  if (IsFile(chosen)) {
    return L"欧瓦影音无法启动：界面文件无法读取。\n\n" + chosen + L"\n\n请重新安装欧瓦影音。";
  }
  const std::wstring beside = FullPath(Join(Join(program_folder, L"skin"), kMainLayout));
  return L"欧瓦影音无法启动：找不到界面文件。\n\n" + beside + L"\n\n请重新安装欧瓦影音。";
}

void ShowStartFailure(const std::wstring& text) {
  ::MessageBoxW(nullptr, text.c_str(), kBoxTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace app
