// The main frame's display modes, keep-on-top and list area.
#include "frame/frame_geometry.h"
#include "frame/main_frame.h"
#include "module/module_mgr.h"

namespace {

// The window's minimum size outside full screen when the skin names none.
constexpr SIZE kDefaultMinimumSize{905, 539};

}  // namespace

void CMainFrame::SetVideoName(std::wstring name) {
  if (video_name_label_) video_name_label_->SetText(name);
}

void CMainFrame::SetListHidden(bool hidden) {
  if (!list_container_) return;
  list_container_->SetVisible(!hidden);
  list_hidden_ = hidden;
  UpdateTransport();
}

void CMainFrame::SetTopMost(bool on) {
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ShowPinButtons(on);
  top_most_ = on;
}

void CMainFrame::SetWindowMode(int mode) {
  if (!player_container_) return;
  window_mode_ = mode;
  switch (mode) {
    case FrameMinimized:
      ::ShowWindow(m_hWnd, SW_MINIMIZE);
      break;
    case FrameNormal:
      CenterDefaultWindow();
      break;
    case FrameRestored:
      ShowMaximizeButton(true);
      SetFullScreen(false);
      break;
    case FrameMaximized:
      ShowMaximizeButton(false);
      // From full screen the window is zoomed already, over the whole
      // monitor: it comes back to the work area with its caption.
      if (full_screen_) LeaveZoomedState();
      ::ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
      break;
    case FrameVideoSize:
    case FrameVideoSizeOneAndHalf:
      ShowMaximizeButton(true);
      FitWindowToVideo();
      break;
    case FrameFullScreen:
      ShowMaximizeButton(false);
      SetFullScreen(true);
      break;
    default:
      break;  // stored, nothing else
  }
}

void CMainFrame::SetFullScreen(bool on) {
  if (on) {
    if (title_area_) title_area_->SetVisible(false);
    ::ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    MONITORINFO monitor{};
    if (NearestMonitor(&monitor)) {
      const RECT& rc = monitor.rcMonitor;
      paint_manager_.SetMinInfo(rc.right - rc.left, rc.bottom - rc.top);
      ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
    const bool entering = !full_screen_;
    full_screen_ = true;
    if (entering) EnterFullScreenView();
    return;
  }
  if (full_screen_) {
    full_screen_ = false;
    LeaveFullScreenView();
  }
  if (title_area_) title_area_->SetVisible(true);
  const bool skin_has_minimum = skin_min_size_.cx > 0 || skin_min_size_.cy > 0;
  const SIZE minimum = paint_manager_.Scale(skin_has_minimum ? skin_min_size_ : kDefaultMinimumSize);
  paint_manager_.SetMinInfo(minimum.cx, minimum.cy);
  full_screen_ = false;
  ::ShowWindow(m_hWnd, SW_RESTORE);
}

void CMainFrame::LeaveZoomedState() {
  if (full_screen_) {
    SetFullScreen(false);  // restores too
  } else if (::IsZoomed(m_hWnd)) {
    ::ShowWindow(m_hWnd, SW_RESTORE);
  }
}

void CMainFrame::CenterDefaultWindow() {
  if (!m_hWnd) return;
  MONITORINFO monitor{};
  if (!NearestMonitor(&monitor)) return;
  // A zoomed window moved by hand would stay zoomed with the wrong buttons.
  LeaveZoomedState();
  const RECT rc = frame_geometry::DefaultWindowRect(monitor.rcMonitor, WindowDpi());
  ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CMainFrame::FitWindowToVideo() {
  auto* players = app::GetPlayerMgr();
  IPlayerInstance* engine = players ? players->GetPlayer() : nullptr;
  if (!engine) return;
  int32_t size[2] = {0, 0};
  engine->GetVideoSize(size);
  MONITORINFO monitor{};
  if (!NearestMonitor(&monitor)) return;
  LeaveZoomedState();
  const int list_width = list_container_ ? list_container_->GetWidth() : 0;
  const auto fit = frame_geometry::FitWindowToVideo(window_mode_, SIZE{size[0], size[1]}, list_hidden_,
                                                    list_width, monitor.rcMonitor, WindowDpi());
  switch (fit.action) {
    case frame_geometry::VideoFitAction::kDefaultWindow:
      CenterDefaultWindow();
      break;
    case frame_geometry::VideoFitAction::kMaximize:
      SetWindowMode(FrameMaximized);
      break;
    case frame_geometry::VideoFitAction::kMove:
      ::MoveWindow(m_hWnd, fit.rect.left, fit.rect.top, fit.rect.right - fit.rect.left,
                   fit.rect.bottom - fit.rect.top, TRUE);
      break;
  }
}

void CMainFrame::ShowMaximizeButton(bool show) {
  if (!maximize_button_ || !restore_button_) return;
  maximize_button_->SetVisible(show);
  restore_button_->SetVisible(!show);
}

void CMainFrame::ShowPinButtons(bool top_most) {
  if (!pin_on_button_ || !pin_off_button_) return;
  pin_on_button_->SetVisible(!top_most);
  pin_off_button_->SetVisible(top_most);
}
