#include "app/skin_folder.h"

#include <windows.h>

#include <cwchar>

namespace app {

std::wstring ChooseSkinFolder(const std::wstring& instance_path) {
  // Paths live in MAX_PATH buffers: a longer one is cut, not overrun.
  wchar_t beside[MAX_PATH] = {};
  std::swprintf(beside, MAX_PATH, L"%ls%ls", instance_path.c_str(), L"skin");
  if (::GetFileAttributesW(beside) != INVALID_FILE_ATTRIBUTES) return beside;
  wchar_t parent[MAX_PATH] = {};
  std::swprintf(parent, MAX_PATH, L"%ls%ls%ls", instance_path.c_str(), L"..\\", L"skin");
  return parent;
}

}  // namespace app
