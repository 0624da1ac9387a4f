#pragma once
// Where the main window goes in each display mode, and what its edges mean,
// as plain computations over monitor rectangles: no window needed.
//
// Every fixed number is a 96-DPI pixel count scaled to the window's DPI; the
// video's own size is in real pixels and is not scaled.

#include <windows.h>

#include <functional>
#include <string_view>

namespace frame_geometry {

inline constexpr UINT kBaseDpi = 96;

// value (at 96 DPI) at dpi, rounded to the nearest pixel.
int ScaleForDpi(int value, UINT dpi) noexcept;

// The default window: 960x540 centred on the monitor it is on; on a monitor
// too small for it, 800x600 at the monitor's top-left.
RECT DefaultWindowRect(const RECT& monitor, UINT dpi) noexcept;

// The window around a video of the given size in the modes that follow the
// video (4: its own size, 5: one and a half times), with the list beside it
// when it is shown.
enum class VideoFitAction {
  kDefaultWindow,  // too small to be useful: the default window instead
  kMaximize,       // larger than the monitor
  kMove,           // `rect` is the window
};
struct VideoFit {
  VideoFitAction action = VideoFitAction::kDefaultWindow;
  RECT rect{};
};
VideoFit FitWindowToVideo(int mode, SIZE video, bool list_hidden, int list_width, const RECT& monitor,
                          UINT dpi) noexcept;

// The maximized placement WM_GETMINMAXINFO reports: the work area of the
// monitor, given relative to that monitor's origin (the system applies it
// to whichever monitor the window maximizes on).
struct MaximizedPlacement {
  POINT position{};
  SIZE size{};
  int max_track_width = 0;
};
MaximizedPlacement PlacementForMonitor(const RECT& monitor, const RECT& work_area) noexcept;

// The non-client hit code of a client point. `size_box` holds the resize
// borders inside the client area and `caption` the caption band (insets from
// the client's left and right, the band's top and bottom). `class_at` names
// the class of the control under the point (empty when there is none); it is
// only asked inside the caption band. Buttons, options and texts there stay
// clickable; every other control drags the window.
LRESULT HitTest(POINT client_point, const RECT& client, const RECT& size_box, const RECT& caption, bool maximized,
                const std::function<std::wstring_view()>& class_at);

}  // namespace frame_geometry
