#include "player/abandoned_engines.h"

#include <windows.h>

namespace player {
namespace {

// The libraries an engine runs in: Media Foundation's platform and the
// media engine itself (Windows' names; under Wine the same names).
constexpr const wchar_t* kMediaStackModules[] = {L"mfplat.dll", L"mfmediaengine.dll", L"mf.dll"};

bool PinByAddress(const void* address) noexcept {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                            static_cast<LPCWSTR>(address), &module) != FALSE;
}

}  // namespace

bool KeepCodeForAbandonedEngines() noexcept {
  const bool pinned = PinByAddress(reinterpret_cast<const void*>(&KeepCodeForAbandonedEngines));
  for (const wchar_t* name : kMediaStackModules) {
    HMODULE module = nullptr;
    // Only what is loaded already: a library that is not loaded runs nothing.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &module);
  }
  return pinned;
}

}  // namespace player
