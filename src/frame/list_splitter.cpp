#include "frame/list_splitter.h"

#include <windowsx.h>

#include "frame/window_placement.h"

namespace {
// The band's width at 96 DPI, inside the list's left edge (the picture's
// side is the engine's own window, which takes its own mouse input).
constexpr int kBandWidth = 5;
}  // namespace

bool CListSplitter::InBand(POINT pt) const {
  if (!list_ || !list_->IsVisible()) return false;
  const RECT& rc = list_->GetPos();
  return pt.y >= rc.top && pt.y < rc.bottom && pt.x >= rc.left && pt.x < rc.left + manager_.Scale(kBandWidth);
}

void CListSplitter::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (::GetCapture() == manager_.GetPaintWindow()) ::ReleaseCapture();
}

LRESULT CListSplitter::MessageHandler(UINT uMsg, WPARAM, LPARAM lParam, bool& bHandled) {
  const HWND hwnd = manager_.GetPaintWindow();
  switch (uMsg) {
    case WM_SETCURSOR: {
      POINT pt{};
      ::GetCursorPos(&pt);
      ::ScreenToClient(hwnd, &pt);
      if (!dragging_ && !InBand(pt)) return 0;
      ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
      bHandled = true;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {  // a second press soon after a drag is a drag too
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!InBand(pt)) return 0;
      dragging_ = true;
      drag_start_x_ = pt.x;
      drag_start_width_ = list_->GetPos().right - list_->GetPos().left;
      ::SetCapture(hwnd);
      bHandled = true;
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!dragging_) return 0;
      RECT client{};
      ::GetClientRect(hwnd, &client);
      // The list is on the right: moving left makes it wider.
      const int wanted = drag_start_width_ + (drag_start_x_ - GET_X_LPARAM(lParam));
      list_->SetFixedWidth(frame_placement::ClampListWidth(wanted, client.right - client.left,
                                                           static_cast<UINT>(manager_.GetDpi())));
      bHandled = true;
      return 0;
    }
    case WM_LBUTTONUP:
      if (!dragging_) return 0;
      EndDrag();
      bHandled = true;
      return 0;
    case WM_CAPTURECHANGED:
      if (dragging_ && reinterpret_cast<HWND>(lParam) != hwnd) dragging_ = false;
      return 0;
    default:
      return 0;
  }
}
