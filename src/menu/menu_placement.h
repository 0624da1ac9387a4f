#pragma once
// Where a menu window goes: pure rectangle arithmetic, so the rules can be
// checked without a screen.

#include <windows.h>

namespace DuiLib {

// A root menu of the given size with its top-left at base, moved onto the
// monitor: up from the bottom edge, left from the right edge, then down and
// right so that its top-left corner stays visible.
RECT PlaceRootMenu(POINT base, SIZE size, const RECT& monitor) noexcept;

struct SubmenuPlacement {
  RECT parentWindow{};  // the window that shows the owner item (screen)
  RECT ownerItem{};     // the owner item (screen)
  RECT inset{};         // the submenu list's inset
  SIZE size{};          // the submenu window's size, inset included
  RECT workArea{};
};

// Right of the parent menu, its first item level with the owner item;
// left of the parent when there is no room on the right; opening upward,
// ending level with the owner item, when there is no room below; never
// above the work area's top.
RECT PlaceSubmenu(const SubmenuPlacement& in) noexcept;

}  // namespace DuiLib
