#include "frame/player_container.h"

#include <utility>

#include "module/module_mgr.h"

namespace {

IPlayerInstance* PlayerModuleEngine() {
  auto* players = app::GetPlayerMgr();
  return players ? players->GetPlayer() : nullptr;
}

}  // namespace

CPlayerContainer::CPlayerContainer() : CPlayerContainer(&PlayerModuleEngine) {}

CPlayerContainer::CPlayerContainer(EngineSource engine) : engine_(std::move(engine)) {}

std::wstring_view CPlayerContainer::GetClass() const { return L"PlayerContainerUI"; }

void* CPlayerContainer::GetInterface(std::wstring_view name) {
  if (name == L"PlayerContainer") return this;
  return CContainerUI::GetInterface(name);
}

void CPlayerContainer::SetPos(RECT rc, bool bNeedInvalidate) {
  if (!::EqualRect(&rc, &GetPos())) {
    if (IPlayerInstance* engine = engine_ ? engine_() : nullptr) {
      engine->SetVideoRect(rc.left, rc.top, rc.right, rc.bottom);
    }
  }
  CContainerUI::SetPos(rc, bNeedInvalidate);
}

void CPlayerContainer::DoEvent(DuiLib::TEventUI& event) { CContainerUI::DoEvent(event); }
