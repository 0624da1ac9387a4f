#include "play/player_notify.h"

#include "module/module_mgr.h"

namespace app::play {

void PlayerNotify::HideList(int32_t hidden) {
  if (auto* ui = GetUIMgr()) ui->SetListHidden(hidden != 0);
}

void PlayerNotify::ClosePlayer() {
  if (!GetUIMgr()) return;
  if (auto* players = GetPlayerMgr()) {
    if (IPlayerInstance* engine = players->GetPlayer()) engine->StopPlayback();
  }
}

bool PlayerNotify::IsTopMost() {
  auto* ui = GetUIMgr();
  return ui ? ui->IsTopMost() : false;
}

void PlayerNotify::ToggleTopMost() {
  if (auto* ui = GetUIMgr()) ui->SetTopMost(!ui->IsTopMost());
}

void PlayerNotify::OpenAddFiles() {
  if (!GetUIMgr()) return;
  if (auto* list = GetListMgr()) list->OpenAddFiles();
}

}  // namespace app::play
