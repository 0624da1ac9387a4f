#include "play/player_mgr.h"

namespace app::play {

// The engine library arrives separately; until it does there is no instance,
// which every caller already copes with.
IPlayerInstance* PlayerMgr::GetPlayer() { return instance_; }

void PlayerMgr::Uninit() { instance_ = nullptr; }

}  // namespace app::play
