// What the main frame does for its caption's buttons, the application menu
// and the close.
#include <algorithm>
#include <string_view>

#include "frame/app_menu_commands.h"
#include "frame/main_frame.h"
#include "module/module_mgr.h"
#include "play/player_notify.h"

namespace {

// The menu opens this far left of its button's left edge.
constexpr int kAppMenuOffsetX = 30;

}  // namespace

void CMainFrame::OnClick(DuiLib::CControlUI* sender) {
  const std::wstring& name = sender->GetName();
  if (OnTransportClick(name)) return;
  if (name == L"closebtn") {
    CloseSequence();
  } else if (name == L"minbtn") {
    SetWindowMode(FrameMinimized);
  } else if (name == L"maxbtn") {
    SetWindowMode(FrameMaximized);
  } else if (name == L"restorebtn") {
    SetWindowMode(FrameRestored);
  } else if (name == L"barTopMostYes") {
    SetTopMost(true);
  } else if (name == L"barTopMostNo") {
    SetTopMost(false);
  } else if (name == L"BtnMenu") {
    OpenAppMenu(sender);
  }
}

void CMainFrame::OpenAppMenu(DuiLib::CControlUI* button) {
  const RECT& rc = button->GetPos();
  POINT top_left{rc.left, rc.top};
  POINT bottom_right{rc.right, rc.bottom};
  ::ClientToScreen(m_hWnd, &top_left);
  ::ClientToScreen(m_hWnd, &bottom_right);
  frame_menu::OpenAppMenu(m_hWnd, &paint_manager_,
                          POINT{top_left.x - paint_manager_.Scale(kAppMenuOffsetX), bottom_right.y});
}

LRESULT CMainFrame::OnAppMenuCommand(WPARAM command) {
  switch (command) {
    case IDM_ABOUT:
      frame_menu::RunAboutDialog(m_hWnd);
      break;
    case IDM_SETTINGS:
      frame_menu::RunSettingsDialog(m_hWnd);
      break;
    case IDM_EXIT:
      // Becomes a click on the close button.
      PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    default:
      break;
  }
  return 0;
}

void CMainFrame::ToggleMaximize() {
  if (!player_container_) return;
  SetWindowMode(::IsZoomed(m_hWnd) ? FrameRestored : FrameMaximized);
}

void CMainFrame::CloseSequence() {
  if (closed_) return;
  closed_ = true;
  SavePlacement();
  // Where the person was and how loud, before the engine stops.
  KeepPlayPosition();
  SaveAudioSettings();
  if (player_notify_) player_notify_->ClosePlayer();
  // The panel leaves the container before the list module saves and
  // deletes it, so that nothing in the window points at a deleted panel.
  TakeOutListPanel();
  if (auto* list = app::GetListMgr()) list->DestroyPanel();
  ::PostQuitMessage(0);
}

void CMainFrame::TakeOutListPanel() {
  if (!list_panel_) return;
  if (root_) {
    if (DuiLib::CControlUI* found = root_->FindSubControlEx(L"ListContainer")) {
      list_container_ = static_cast<DuiLib::CContainerUI*>(found->GetInterface(L"Container"));
    }
  }
  if (list_container_) list_container_->TakeOut(list_panel_);
  list_panel_ = nullptr;
}
