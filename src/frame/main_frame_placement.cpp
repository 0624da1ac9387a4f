// CMainFrame: the window where the user left it (size, position, maximized
// state, the list's visibility and width, kept in the settings file), and
// the splitter that sets the list's width.

#include <vector>

#include "app/app_paths.h"
#include "duilib/dpi.h"
#include "frame/frame_geometry.h"
#include "frame/list_splitter.h"
#include "frame/main_frame.h"
#include "frame/window_placement.h"

namespace {

std::vector<RECT> WorkAreas() {
  std::vector<RECT> areas;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM param) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(param)->push_back(info.rcWork);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace

void CMainFrame::PlaceWindowAtStart() {
  if (list_container_ && !list_splitter_) {
    list_splitter_ = std::make_unique<CListSplitter>(paint_manager_, list_container_);
    paint_manager_.AddMessageFilter(list_splitter_.get());
  }
  const auto saved = frame_placement::ReadPlacement(app::AppPaths::Get().GetSettingsFile());
  const SIZE min_size = paint_manager_.GetMinInfo();
  if (!m_hWnd || !saved || !frame_placement::FitsAMonitor(saved->rect, min_size, WorkAreas())) {
    CenterDefaultWindow();
    return;
  }
  const RECT& rc = saved->rect;
  ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  if (list_container_ && saved->list_width > 0) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    list_container_->SetFixedWidth(frame_placement::ClampListWidth(
        DuiLib::ScaleByDpi(saved->list_width, static_cast<int>(WindowDpi())), client.right, WindowDpi()));
  }
  if (saved->list_hidden) SetListHidden(true);
  if (saved->maximized) SetWindowMode(FrameMaximized);
}

void CMainFrame::SavePlacement() {
  if (list_splitter_) paint_manager_.RemoveMessageFilter(list_splitter_.get());
  if (!m_hWnd || !list_container_) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!::GetWindowPlacement(m_hWnd, &placement)) return;
  // The restored rectangle is given in work-area coordinates: back to the
  // screen's, on the monitor it is on.
  RECT rc = placement.rcNormalPosition;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &monitor)) {
    ::OffsetRect(&rc, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
  }
  frame_placement::SavedPlacement saved;
  saved.rect = rc;
  // Full screen is left on the next start: the window comes back as it was
  // before it.
  saved.maximized = !full_screen_ && (placement.showCmd == SW_SHOWMAXIMIZED ||
                                      (placement.showCmd == SW_SHOWMINIMIZED &&
                                       (placement.flags & WPF_RESTORETOMAXIMIZED) != 0));
  saved.list_hidden = list_hidden_;
  saved.list_width = DuiLib::ScaleBetweenDpi(list_container_->GetFixedWidth(), static_cast<int>(WindowDpi()),
                                             DuiLib::kDefaultDpi);
  frame_placement::WritePlacement(app::AppPaths::Get().GetSettingsFile(), saved);
}
