#pragma once
// Loads the playback engine library at run time. A missing or broken library
// leaves the loader empty: every function then returns null / does nothing,
// and the shell runs without an engine.

#include <windows.h>

#include <string>

#include "player/player_api.h"

namespace player {

class PlayerLibrary {
 public:
  PlayerLibrary() = default;
  ~PlayerLibrary();
  PlayerLibrary(const PlayerLibrary&) = delete;
  PlayerLibrary& operator=(const PlayerLibrary&) = delete;

  // Loads OrvaPlayer.dll from the folder of the running program. Never
  // searches the DLL search path.
  bool LoadBesideProgram() noexcept;
  // Loads the library at |full_path|, which must be absolute (a drive or UNC
  // path); relative names are refused so no search path is ever used.
  bool LoadFrom(const std::wstring& full_path) noexcept;
  // Drops the exports and frees the library. Instances must be destroyed first.
  void Unload() noexcept;

  bool IsLoaded() const noexcept { return create_ != nullptr; }

  IPlayerInstance* CreatePlayerInstance(void* reserved) const noexcept;
  void DestoryPlayerInstance(IPlayerInstance* instance) const noexcept;
  IADMgr* GetADMgrObj() const noexcept;

  // The folder of the running program, with a trailing backslash.
  static std::wstring ProgramFolder();

 private:
  HMODULE module_ = nullptr;
  CreatePlayerInstanceFn create_ = nullptr;
  DestoryPlayerInstanceFn destroy_ = nullptr;
  GetADMgrObjFn get_ad_mgr_ = nullptr;
};

}  // namespace player
