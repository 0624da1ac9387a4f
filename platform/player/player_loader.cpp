#include "player/player_loader.h"

#include <vector>

#include "base/logging.h"

namespace player {
namespace {

bool IsAbsolutePath(const std::wstring& path) noexcept {
  if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) {
    const wchar_t drive = path[0];
    return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
  }
  return path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\';
}

template <typename Fn>
Fn Export(HMODULE module, const char* name) noexcept {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

PlayerLibrary::~PlayerLibrary() { Unload(); }

std::wstring PlayerLibrary::ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      std::wstring path(buffer.data(), length);
      const size_t slash = path.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

bool PlayerLibrary::LoadBesideProgram() noexcept {
  try {
    const std::wstring folder = ProgramFolder();
    if (folder.empty()) return false;
    return LoadFrom(folder + kPlayerLibraryName);
  } catch (...) {
    return false;
  }
}

bool PlayerLibrary::LoadFrom(const std::wstring& full_path) noexcept {
  Unload();
  if (!IsAbsolutePath(full_path)) {
    LOG_ERROR_MSG(L"player library path is not absolute: " + full_path);
    return false;
  }
  // No error boxes for a broken file: the caller just gets no engine.
  DWORD old_mode = 0;
  const bool mode_set = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode) != FALSE;
  // Its own dependencies come from its folder or the system folder, never
  // from the search path (the current folder, PATH).
  HMODULE module =
      LoadLibraryExW(full_path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (mode_set) SetThreadErrorMode(old_mode, nullptr);
  if (!module) {
    LOG_WARNING_MSG(L"player library not loaded: " + full_path);
    return false;
  }
  auto create = Export<CreatePlayerInstanceFn>(module, kCreatePlayerInstanceExport);
  auto destroy = Export<DestoryPlayerInstanceFn>(module, kDestoryPlayerInstanceExport);
  auto ad_mgr = Export<GetADMgrObjFn>(module, kGetADMgrObjExport);
  if (!create || !destroy || !ad_mgr) {
    LOG_ERROR_MSG(L"player library lacks its exports: " + full_path);
    FreeLibrary(module);
    return false;
  }
  module_ = module;
  create_ = create;
  destroy_ = destroy;
  get_ad_mgr_ = ad_mgr;
  return true;
}

void PlayerLibrary::Unload() noexcept {
  create_ = nullptr;
  destroy_ = nullptr;
  get_ad_mgr_ = nullptr;
  if (module_) {
    FreeLibrary(module_);
    module_ = nullptr;
  }
}

IPlayerInstance* PlayerLibrary::CreatePlayerInstance(void* reserved) const noexcept {
  return create_ ? create_(reserved) : nullptr;
}

void PlayerLibrary::DestoryPlayerInstance(IPlayerInstance* instance) const noexcept {
  if (destroy_ && instance) destroy_(instance);
}

IADMgr* PlayerLibrary::GetADMgrObj() const noexcept { return get_ad_mgr_ ? get_ad_mgr_() : nullptr; }

}  // namespace player
