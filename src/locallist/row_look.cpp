#include "locallist/row_look.h"

#include <algorithm>

#include "library/play_engine.h"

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

int ProgressPermille(int position, int duration) noexcept {
  if (duration <= 0 || !IsResumePosition(position, duration)) return 0;
  return std::max(1, static_cast<int>(static_cast<long long>(position) * 1000 / duration));
}

MissingLook MissingLookFor(const FileRowLook& look, int row_state, bool is_selected_node, bool missing) noexcept {
  if (!missing) return {look.text_color, false};
  const bool pointed = row_state == RowHovered || row_state == RowSelected || is_selected_node;
  return {pointed ? look.text_color : kTextMissing, true};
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

RowLook VideoRowLookFor(RowEvent event, int play_state) noexcept {
  RowLook look;
  switch (event) {
    case RowEvent::kSelected:
      look.background = kRowSelectedBackground;
      look.row_state = RowSelected;
      break;
    case RowEvent::kDeselected:
      look.background = kRowBackground;
      look.row_state = RowNormal;
      break;
    case RowEvent::kPlayStateChanged:
      look.play_status = PlayStatusForState(play_state);
      look.row_state = look.play_status == PlayStatusNone ? RowNormal : RowPlaying;
      break;
    case RowEvent::kFailed:
    case RowEvent::kMissing:
      // Nothing plays there any more: no mark.
      look.play_status = PlayStatusNone;
      look.row_state = RowNormal;
      break;
  }
  return look;
}

RowLook FolderRowLookFor(RowEvent event) noexcept {
  RowLook look;
  if (event == RowEvent::kDeselected) look.background = kRowBackground;
  return look;
}

std::wstring RowToolTip(std::wstring_view whole_name, bool name_cut_off, std::wstring_view reason) {
  std::wstring tip;
  if (name_cut_off && !whole_name.empty()) tip = whole_name;
  if (!reason.empty()) {
    if (!tip.empty()) tip += L'\n';
    tip += reason;
  }
  return tip;
}

}  // namespace locallist
