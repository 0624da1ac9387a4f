#pragma once
// The player module: owns the one playback engine instance, created on first
// request and destroyed when the modules are uninitialised. Each state report
// of the engine becomes one EVENT_PLAYED_VIDEO_UPDATE on the bus.

#include <functional>
#include <memory>

#include "module/module_contracts.h"
#include "player/player_api.h"

namespace app::play {

// How the module reaches the engine library; tests put their own in.
struct EngineLibrary {
  std::function<IPlayerInstance*()> create;
  std::function<void(IPlayerInstance*)> destroy;
};

// The engine library loaded beside the program (loaded on first use).
EngineLibrary DefaultEngineLibrary();

class PlayerMgr : public IPlayerMgr {
 public:
  PlayerMgr();
  explicit PlayerMgr(EngineLibrary library);
  ~PlayerMgr() override;

  void Init() override {}
  void Uninit() override;
  IPlayerInstance* GetPlayer() override;

 private:
  class StateRelay;

  EngineLibrary library_;
  IPlayerInstance* instance_ = nullptr;
  std::unique_ptr<StateRelay> relay_;
};

}  // namespace app::play
