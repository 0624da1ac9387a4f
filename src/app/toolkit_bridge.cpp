#include "app/toolkit_bridge.h"

#include <cwchar>

namespace app {
namespace toolkit {
namespace {
HINSTANCE g_instance = nullptr;
std::wstring g_resource_path;
}  // namespace

void SetInstance(HINSTANCE instance) { g_instance = instance; }

std::wstring GetInstancePath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(g_instance, path, MAX_PATH);
  std::wstring folder(path);
  const size_t slash = folder.find_last_of(L"\\/");
  folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return folder;
}

void SetResourcePath(const std::wstring& path) { g_resource_path = path; }

std::wstring GetResourcePath() { return g_resource_path; }

bool TranslateMessage(const MSG&) { return false; }

}  // namespace toolkit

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
