#include "frame/player_container.h"

#include <utility>

#include "duilib/paint_manager.h"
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

void CPlayerContainer::DoEvent(DuiLib::TEventUI& event) {
  constexpr UINT kClickTimer = 1;
  switch (event.Type) {
    case DuiLib::kEventButtonDown:
      if (m_pManager && m_pManager->SetTimer(this, kClickTimer, ::GetDoubleClickTime())) click_pending_ = true;
      return;
    case DuiLib::kEventDblClick:
      if (m_pManager) m_pManager->KillTimer(this, kClickTimer);
      click_pending_ = false;
      if (input_.double_click) input_.double_click();
      return;
    case DuiLib::kEventTimer:
      if (event.wParam != kClickTimer) break;
      if (m_pManager) m_pManager->KillTimer(this, kClickTimer);
      if (click_pending_ && input_.click) {
        click_pending_ = false;
        input_.click();
      }
      click_pending_ = false;
      return;
    case DuiLib::kEventScrollWheel: {
      wheel_rest_ += GET_WHEEL_DELTA_WPARAM(event.wParam);
      const int notches = wheel_rest_ / WHEEL_DELTA;
      wheel_rest_ -= notches * WHEEL_DELTA;
      if (notches != 0 && input_.wheel) input_.wheel(notches);
      return;
    }
    case DuiLib::kEventMouseMove:
      if (input_.mouse_moved) input_.mouse_moved();
      break;
    default:
      break;
  }
  CContainerUI::DoEvent(event);
}
