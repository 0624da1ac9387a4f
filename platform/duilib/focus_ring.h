#pragma once
// The keyboard focus made visible: a 2 px ring in the accent colour (4 px
// corners) around what has the focus, drawn over the painted tree once a key
// was used (as Windows shows focus cues only after a key) and until the mouse
// is pressed. A list rings its selected row, a menu its selected item.

#include <windows.h>

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

inline constexpr DWORD kFocusRingColor = 0xFF3287FB;
inline constexpr int kFocusRingWidth = 2;   // at 96 DPI
inline constexpr int kFocusRingRadius = 4;  // at 96 DPI

// Where the ring of the window goes now; false when none is to be shown
// (no focus cues, nothing focused that takes the keyboard).
bool FocusRingRect(CPaintManagerUI* pm, RECT* ring);
// Draws the ring into the window's back buffer within the painted rectangle.
void PaintFocusRing(CPaintManagerUI* pm, HDC hdc, const RECT& rcPaint);
// Asks for the repaint of the old and the new ring when it moved, came or went.
void RefreshFocusRing(CPaintManagerUI* pm);

}  // namespace DuiLib
