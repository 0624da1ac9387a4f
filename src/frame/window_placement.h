#pragma once
// Where the main window was when the user left it, and whether that place
// can be used again: plain decisions over rectangles, and the setting that
// keeps them (section "window" of the settings file).
//
// The window's rectangle is in screen pixels; the list's width is kept at
// 96 DPI, so that it means the same on a display of another scale.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace frame_placement {

struct SavedPlacement {
  RECT rect{};  // the restored (not maximized) window
  bool maximized = false;
  bool list_hidden = false;
  int list_width = 0;  // at 96 DPI
};

// A saved window fits a monitor of the current set when it is no smaller
// than the window's minimum, no larger than that monitor's work area, has
// its top edge (the caption) on the work area and lies at least three
// quarters on it, in width and in height. A window on a monitor that is gone
// fits none.
bool FitsAMonitor(const RECT& window, SIZE min_size, const std::vector<RECT>& work_areas) noexcept;

// The list's width within sensible limits at dpi for a client this wide:
// at least 240, at most 640 (at 96 DPI), and the picture keeps at least 400.
int ClampListWidth(int width, int client_width, UINT dpi) noexcept;

// The setting, or none when it is missing or any value is unusable.
std::optional<SavedPlacement> ReadPlacement(const std::wstring& settings_file);
// Replaces the setting (the file is written atomically); false on failure.
bool WritePlacement(const std::wstring& settings_file, const SavedPlacement& placement);

}  // namespace frame_placement
