// The library's exports and its entry point.

#include <windows.h>

#include "player/ad_mgr.h"
#include "player/module_handle.h"
#include "player/player_instance.h"

namespace player {
namespace {
HINSTANCE g_module = nullptr;
}  // namespace

HINSTANCE ThisModule() noexcept { return g_module; }

}  // namespace player

extern "C" {

__declspec(dllexport) IPlayerInstance* CreatePlayerInstance(void* /*reserved: always null*/) {
  return player::PlayerInstance::Create();
}

__declspec(dllexport) void DestoryPlayerInstance(IPlayerInstance* instance) {
  player::PlayerInstance::Destroy(static_cast<player::PlayerInstance*>(instance));
}

__declspec(dllexport) IADMgr* GetADMgrObj() { return &player::AdMgr::Get(); }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    player::g_module = module;
    DisableThreadLibraryCalls(module);
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Unloaded by FreeLibrary: a later load may sit at another address, so
    // the classes must not keep pointing at this copy's window procedures.
    player::UnregisterPlayerWindowClasses();
    player::UnregisterAdMgrWindowClass();
  }
  return TRUE;
}

}  // extern "C"
