#pragma once
// Skin lengths are written for 96 DPI (100 %); a window on a display of
// another DPI draws them scaled. Window code scales its own fixed numbers
// (window sizes, menu offsets) with the same helpers.

#include <windows.h>

namespace DuiLib {

inline constexpr int kDefaultDpi = 96;

// value (given for fromDpi) for toDpi, rounded to the nearest pixel.
int ScaleBetweenDpi(int value, int fromDpi, int toDpi) noexcept;
inline int ScaleByDpi(int value, int dpi) noexcept { return ScaleBetweenDpi(value, kDefaultDpi, dpi); }
RECT ScaleByDpi(const RECT& rc, int dpi) noexcept;
SIZE ScaleByDpi(SIZE sz, int dpi) noexcept;

// The DPI a window is drawn at: GetDpiForWindow where the system has it
// (per monitor for a per-monitor aware program), else the screen's.
int GetWindowDpi(HWND hWnd) noexcept;
// A length written for 96 DPI, in hWnd's pixels.
inline int ScaleForWindow(HWND hWnd, int value) noexcept { return ScaleByDpi(value, GetWindowDpi(hWnd)); }

}  // namespace DuiLib
