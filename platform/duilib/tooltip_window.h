#pragma once
// The toolkit's own tooltip: a small dark box in the skin's look (the hover
// surface, a 1 px outline, primary text, round corners) instead of the
// system's white one. It never takes input or the activation, and it goes
// away by itself while its owner shows another popup (a menu opened from
// the button it belongs to).

#include <windows.h>

#include <string_view>

namespace DuiLib {

// A hidden tooltip window owned by owner; null when it cannot be made. The
// caller destroys it with DestroyWindow.
HWND CreateTooltipWindow(HWND owner, HINSTANCE instance) noexcept;

// Shows text in the tooltip below and right of screen_point (kept on the
// point's monitor), drawn with font at dpi. Nothing shows while the owner
// has another popup on screen.
void ShowTooltipWindow(HWND tooltip, std::wstring_view text, POINT screen_point, HFONT font, int dpi) noexcept;
void HideTooltipWindow(HWND tooltip) noexcept;

// Whether owner has a visible, enabled popup window other than except.
bool HasOtherPopup(HWND owner, HWND except) noexcept;

}  // namespace DuiLib
