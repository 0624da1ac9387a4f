#pragma once
// The player module: owns the one playback engine instance, created on first
// request and destroyed when the modules are uninitialised.

#include "module/module.h"

class IPlayerInstance;

namespace app::play {

class IPlayerMgr : public IModule {
 public:
  virtual IPlayerInstance* GetPlayer() = 0;
};

class PlayerMgr : public IPlayerMgr {
 public:
  void Init() override {}
  void Uninit() override;
  IPlayerInstance* GetPlayer() override;

 private:
  IPlayerInstance* instance_ = nullptr;
};

}  // namespace app::play
