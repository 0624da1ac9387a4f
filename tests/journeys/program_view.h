#pragma once
// The running program as a person sees it: where the list's rows and buttons
// are in its main window, its menus and dialogs, and pixels read back from
// them. Positions follow the skin (the list panel on the right, 320 wide,
// below the 36-pixel caption).

#include <windows.h>

#include <string>
#include <vector>

namespace journeys {

inline constexpr int kListWidth = 320;
inline constexpr int kHeaderTop = 37;
inline constexpr int kFirstRowTop = 36 + 1 + 40 + 1;
inline constexpr int kVideoRowHeight = 32;
inline constexpr int kFolderRowHeight = 36;

inline constexpr DWORD kNeverPlayedText = 0x999999;
inline constexpr DWORD kPlayedText = 0x555555;
inline constexpr DWORD kMissingText = 0x4A4846;
// The warning glyph in front of an entry that could not be played (the
// strongest colour of its row).
inline constexpr DWORD kFailedGlyph = 0xE5A23B;
inline constexpr DWORD kPlayingText = 0x3287FB;
inline constexpr DWORD kAccent = 0x3287FB;
inline constexpr DWORD kFolderClosedText = 0xFFFFFF;
inline constexpr DWORD kDanger = 0xE5484D;
inline constexpr DWORD kSelectedRowBackground = 0x2C2A29;

// The header's buttons, in the main window's client coordinates.
enum class ListButton { kAdd, kDelete, kPlayMode, kMenu };
POINT ListButtonCenter(HWND main_window, ListButton button);
// A point on the name of the index-th top-level row (0 first).
POINT RowPoint(HWND main_window, int index);

// The pixels of a rectangle of a window's client area, row by row (RGB).
std::vector<DWORD> Capture(HWND window, const RECT& client_rect);
// The index-th top-level row when the first `folder_rows` rows are closed
// folders (folders come before loose videos).
RECT RowRect(HWND main_window, int index, int folder_rows = 0);
// Whether the row's text is drawn in this colour (see TextColourIs).
bool RowHasColour(HWND main_window, int index, DWORD rgb, int folder_rows = 0);
// Whether a row's surface (the colour most of its pixels have) is rgb: a
// selected row's background, say.
bool RowBackgroundIs(HWND main_window, int index, DWORD rgb, int folder_rows = 0);
// Text is smoothed, so its edges blend into what lies behind it (and a faint
// colour's edges can equal another text colour). The text's colour is taken
// from the pixel farthest from the band's background (its most common
// colour): a stroke's core. It matches rgb within a small distance per
// channel. A band of background alone matches nothing.
bool TextColourIs(const std::vector<DWORD>& band, DWORD rgb);
bool AreaHasColour(HWND window, const RECT& client_rect, DWORD rgb);
// The centre of the pixels of a colour in a window's client area (a button
// in the accent colour, say); false when there are none.
bool ColourCentre(HWND window, DWORD rgb, POINT* centre);

// A visible top-level window of a process by its class; null when none.
HWND FindProcessWindow(DWORD process_id, const wchar_t* class_name);
HWND WaitForProcessWindow(DWORD process_id, const wchar_t* class_name, DWORD timeout_ms);

// Clicks the item at `index` (0 first, `dividers_before` separators above it)
// of an open menu window of the process; false when no menu opened.
bool ClickMenuItem(DWORD process_id, int index, int dividers_before = 0);
// Hovers an item of the open menu so that its submenu opens; the submenu's
// window, or null when none opened.
HWND OpenSubmenu(DWORD process_id, int index, int dividers_before);
// Hovers an item so that its submenu opens, then clicks the submenu's item.
bool ClickSubmenuItem(DWORD process_id, int index, int dividers_before, int sub_index);
// The check-mark column (left of the text) of an open menu's item, in the
// menu window's client coordinates.
RECT MenuItemCheckColumn(HWND menu, int index);

// The text on the clipboard, empty when there is none.
std::wstring ClipboardText();

}  // namespace journeys
