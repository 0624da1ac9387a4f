#include "frame/frame_geometry.h"

#include "duilib/dpi.h"
#include "frame/frame_mode.h"

namespace frame_geometry {
namespace {

constexpr SIZE kDefaultWindow{960, 540};
constexpr SIZE kSmallMonitorWindow{800, 600};
// What the caption bar and the window's edges add around the picture.
constexpr SIZE kVideoChrome{4, 74};
// Below these a window around a video is too small to use.
constexpr SIZE kSmallestVideoWindow{244, 539};

int Width(const RECT& r) noexcept { return r.right - r.left; }
int Height(const RECT& r) noexcept { return r.bottom - r.top; }

RECT At(int x, int y, int cx, int cy) noexcept { return RECT{x, y, x + cx, y + cy}; }

}  // namespace

int ScaleForDpi(int value, UINT dpi) noexcept {
  if (dpi == 0) return value;
  return DuiLib::ScaleByDpi(value, static_cast<int>(dpi));
}

RECT DefaultWindowRect(const RECT& monitor, UINT dpi) noexcept {
  const int cx = ScaleForDpi(kDefaultWindow.cx, dpi);
  const int cy = ScaleForDpi(kDefaultWindow.cy, dpi);
  // Sizes are compared, not the halved leftovers: a monitor one pixel too
  // small would otherwise still get the full window.
  if (Width(monitor) < cx || Height(monitor) < cy) {
    return At(monitor.left, monitor.top, ScaleForDpi(kSmallMonitorWindow.cx, dpi),
              ScaleForDpi(kSmallMonitorWindow.cy, dpi));
  }
  return At(monitor.left + (Width(monitor) - cx) / 2, monitor.top + (Height(monitor) - cy) / 2, cx, cy);
}

VideoFit FitWindowToVideo(int mode, SIZE video, bool list_hidden, int list_width, const RECT& monitor,
                          UINT dpi) noexcept {
  long long w = video.cx;
  long long h = video.cy;
  const int chrome_x = ScaleForDpi(kVideoChrome.cx, dpi);
  const int chrome_y = ScaleForDpi(kVideoChrome.cy, dpi);
  if (mode == FrameVideoSize) {
    w += chrome_x;
    h += chrome_y;
  } else if (mode == FrameVideoSizeOneAndHalf) {
    // Truncated toward zero, as the integer conversion does.
    w = chrome_x + static_cast<long long>(1.5 * video.cx);
    h = chrome_y + static_cast<long long>(1.5 * video.cy);
  }
  if (!list_hidden) w += list_width;

  VideoFit fit;
  if (w < 0 || w < ScaleForDpi(kSmallestVideoWindow.cx, dpi) || h < ScaleForDpi(kSmallestVideoWindow.cy, dpi)) {
    fit.action = VideoFitAction::kDefaultWindow;
    fit.rect = DefaultWindowRect(monitor, dpi);
    return fit;
  }
  if (w > Width(monitor) || h > Height(monitor)) {
    fit.action = VideoFitAction::kMaximize;
    return fit;
  }
  const int cx = static_cast<int>(w);
  const int cy = static_cast<int>(h);
  fit.action = VideoFitAction::kMove;
  fit.rect = At(monitor.left + (Width(monitor) - cx) / 2, monitor.top + (Height(monitor) - cy) / 2, cx, cy);
  return fit;
}

MaximizedPlacement PlacementForMonitor(const RECT& monitor, const RECT& work_area) noexcept {
  RECT work = work_area;
  ::OffsetRect(&work, -monitor.left, -monitor.top);
  MaximizedPlacement placement;
  placement.position = POINT{work.left, work.top};
  placement.size = SIZE{Width(work), Height(work)};
  placement.max_track_width = Width(work);
  return placement;
}

LRESULT HitTest(POINT pt, const RECT& client, const RECT& size_box, const RECT& caption, bool maximized,
                const std::function<std::wstring_view()>& class_at) {
  if (!maximized) {
    const bool left = pt.x < client.left + size_box.left;
    const bool right = pt.x >= client.right - size_box.right;
    if (pt.y < client.top + size_box.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (pt.y >= client.bottom - size_box.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
      pt.y < caption.bottom && class_at) {
    const std::wstring_view cls = class_at();
    if (!cls.empty() && cls != L"ButtonUI" && cls != L"OptionUI" && cls != L"TextUI") return HTCAPTION;
  }
  return HTCLIENT;
}

}  // namespace frame_geometry
