#include "locallist/row_look.h"

namespace locallist {

FileRowLook ComputeFileRowLook(int row_state, bool played, bool is_selected_node,
                               int play_status, bool failed) noexcept {
  FileRowLook look;
  look.glyph = play_status;
  switch (row_state) {
    case RowHovered:
      look.text_color = kTextHovered;
      break;
    case RowSelected:
      look.text_color = kTextSelected;
      break;
    case RowPlaying:
      look.text_color = kTextNeverPlayed;
      break;
    default:  // normal, and any value the row should never hold
      look.text_color = failed ? kTextFailed : played ? kTextPlayed : kTextNeverPlayed;
      break;
  }
  const bool playing = row_state == RowPlaying || play_status == PlayStatusPlaying ||
                       play_status == PlayStatusPaused;
  if (failed && !playing) look.glyph = PlayStatusFailed;
  if (is_selected_node) {
    look.text_color = kTextSelected;
    look.selected_background = true;
  }
  // The playing or paused video is marked whatever else holds.
  if (playing) look.text_color = kTextPlaying;
  return look;
}

int PlayStatusForState(int play_state) noexcept {
  if (play_state == 3) return PlayStatusPlaying;
  if (play_state == 5) return PlayStatusPaused;
  return PlayStatusNone;
}

bool IsTimeShown(bool has_name_label, bool name_fits, bool available, bool playable,
                 bool has_video_time, int row_state) noexcept {
  const bool has_time = available && playable && has_video_time;
  if (has_name_label && name_fits) return has_time;
  return has_time && row_state != RowHovered;
}

FolderRowLook ComputeFolderRowLook(int row_state) noexcept {
  FolderRowLook look;
  switch (row_state) {
    case 1: look.name_color = kFolderCollapsed; break;
    case 2: look.name_color = kTextHovered; break;
    case 3: look.name_color = kFolderExpanded; break;
    case 4: look.name_color = kTextNeverPlayed; break;
    case 5: look.name_color = kFolderCountOther; break;
    default: look.name_color = 0; break;  // fully transparent
  }
  look.count_color = look.name_color == kFolderExpanded ? kFolderExpanded : kFolderCountOther;
  return look;
}

RowSurface ComputeRowSurface(std::uint32_t own_background, bool selected, bool hovered) noexcept {
  RowSurface surface;
  selected = selected || own_background == kRowSelectedBackground;
  surface.fill = hovered ? kRowHoverBackground : selected ? kRowSelectedBackground : own_background;
  surface.selection_bar = selected;
  return surface;
}

}  // namespace locallist
