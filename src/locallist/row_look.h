#pragma once
// How a list row looks for its state: the colours and what shows. Plain
// decisions, kept apart from the row controls so they can be tested alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/local_list_view.h"

namespace locallist {

// Row colours (ARGB), fixed by the program.
inline constexpr std::uint32_t kRowBackground = 0xFF262423;
inline constexpr std::uint32_t kRowSelectedBackground = 0xFF2C2A29;
inline constexpr std::uint32_t kTextPlayed = 0xFF555555;
inline constexpr std::uint32_t kTextNeverPlayed = 0xFF999999;
inline constexpr std::uint32_t kTextHovered = 0xFF41CAF8;
inline constexpr std::uint32_t kTextSelected = 0xFFAE7E39;
inline constexpr std::uint32_t kTextPlaying = 0xFF3287FB;
// The line under the name of a video left part-way: the accent.
inline constexpr std::uint32_t kProgressLine = 0xFF3287FB;
// The name of an entry that could not be played: dimmer than a played one,
// with the warning glyph in front of it.
inline constexpr std::uint32_t kTextFailed = 0xFF4A4745;
inline constexpr std::uint32_t kFolderCollapsed = 0xFFFFFFFF;
inline constexpr std::uint32_t kFolderExpanded = 0xFF3FB367;
inline constexpr std::uint32_t kFolderCountOther = 0xFF666666;
// The skin's surfaces under a row: the hover surface of buttons and menu
// items, and a bar at the left of the selected row, which makes the selection
// plain where its background barely differs from the list's. The bar takes
// the selected text's colour: the accent blue means "playing" in the list.
inline constexpr std::uint32_t kRowHoverBackground = 0xFF34312F;
inline constexpr std::uint32_t kRowSelectionBar = kTextSelected;

// A row's visual state (rowState).
enum RowState : int {
  RowNormal = 1,
  RowHovered = 2,
  RowSelected = 3,
  RowPlaying = 4,
  // Folder rows only.
  RowFolderCollapsed = 1,
  RowFolderExpanded = 3,
};

// The mark in front of a video's name (playStatus / glyphStatus).
enum PlayStatus : int {
  PlayStatusNone = 0,
  PlayStatusPlaying = 1,
  PlayStatusPaused = 2,
  // Drawn only: the entry's last try failed.
  PlayStatusFailed = 3,
};

// What a video row shows.
struct FileRowLook {
  std::uint32_t text_color = kTextNeverPlayed;
  bool selected_background = false;  // the row's background becomes kRowSelectedBackground
  int glyph = PlayStatusNone;        // the mark drawn in front of the name
};

// failed: the entry's last try in this run failed (and it is not playing now).
FileRowLook ComputeFileRowLook(int row_state, bool played, bool is_selected_node,
                               int play_status, bool failed = false) noexcept;

// A video whose file is gone: its name dimmed behind a small mark, and the
// reason on hover. The row keeps its place and its selection.
inline constexpr std::uint32_t kTextMissing = 0xFF4A4846;
inline constexpr wchar_t kMissingMark[] = L"\u00D7 ";
inline constexpr wchar_t kMissingToolTip[] = L"\u6587\u4EF6\u4E0D\u5B58\u5728\uFF1A";  // "文件不存在："
struct MissingLook {
  std::uint32_t text_color;
  bool marked;
};
// Hovered and selected rows keep their colours, so the row still answers the pointer.
MissingLook MissingLookFor(const FileRowLook& look, int row_state, bool is_selected_node, bool missing) noexcept;

// The mark of the current video for its engine state (3 playing, 5 paused).
int PlayStatusForState(int play_state) noexcept;

// Whether a video row shows its duration. The name label, when there is one,
// says whether its text fitted at the last paint; a name that did not fit
// gives its room to the name while the row is hovered.
// How far a video left at |position| of |duration| seconds got, in
// thousandths; 0 when it is not worth a line (not started, nearly over,
// unknown duration).
int ProgressPermille(int position, int duration) noexcept;

bool IsTimeShown(bool has_name_label, bool name_fits, bool available, bool playable,
                 bool has_video_time, int row_state) noexcept;

struct FolderRowLook {
  std::uint32_t name_color = kFolderCollapsed;
  std::uint32_t count_color = kFolderCountOther;
};

FolderRowLook ComputeFolderRowLook(int row_state) noexcept;

// What lies under a row's text: its surface and whether the selection bar
// shows. The row's own background (normal or selected) is given; the hover
// surface covers either while the pointer is on the row.
struct RowSurface {
  std::uint32_t fill = kRowBackground;
  bool selection_bar = false;
};

RowSurface ComputeRowSurface(std::uint32_t own_background, bool selected, bool hovered) noexcept;

// Changes to a live row; fields left empty stay as they are.
struct RowLook {
  std::optional<std::uint32_t> background;  // ARGB
  std::optional<int> play_status;           // the row's mark
  std::optional<int> row_state;
  bool operator==(const RowLook&) const = default;
};

// The change a video row takes for an event of its entry (play_state: the
// entry's PlayState). The selection's look is decided here for every path
// that selects a row: a click, the play order, a deleted neighbour.
RowLook VideoRowLookFor(RowEvent event, int play_state) noexcept;
// A folder row's look comes from its expansion; it only drops the
// selection's background.
RowLook FolderRowLookFor(RowEvent event) noexcept;

// A row's tooltip: its whole name while the row cuts the name off, what went
// wrong (a failed or missing entry) whenever there is something, the name
// first and the reason on the line below when both; empty (no tooltip) for
// a name that fits on a row without trouble.
std::wstring RowToolTip(std::wstring_view whole_name, bool name_cut_off, std::wstring_view reason);

}  // namespace locallist
