#pragma once
// The engine's callbacks into the shell: list visibility, closing the
// player, keep-on-top and the add-files dialog, each through its module.

#include "player/player_api.h"

namespace app::play {

class PlayerNotify final : public player::IPlayerNotifyBase {
 public:
  explicit PlayerNotify(IPlayerInstance* instance) noexcept : instance_(instance) {}
  PlayerNotify(const PlayerNotify&) = delete;
  PlayerNotify& operator=(const PlayerNotify&) = delete;

  void HideList(int32_t hidden) override;
  void Reserved2() override {}
  void Reserved3() override {}
  void Reserved4() override {}
  void Reserved5() override {}
  void ClosePlayer() override;
  bool IsTopMost() override;
  void ToggleTopMost() override;
  void OpenAddFiles() override;

  IPlayerInstance* instance() const noexcept { return instance_; }

 private:
  IPlayerInstance* instance_;  // kept for the engine's sake; not used here
};

}  // namespace app::play
