#pragma once
// What the store keeps of its last removal (deleted rows, a cleared list) so
// that it can be undone: its lists as they stood before, what went, which
// folders were open and which row was selected.

#include <cstdint>
#include <vector>

#include "library/video_folder.h"

struct RemovalRecord {
  // The lists before the removal: with nothing filed since (filing forgets
  // the record), they are the lists after an undo.
  VideoList all_videos;
  VideoList loose_videos;
  std::vector<CAutoRefPtr<CVideoFolder>> folders;
  std::vector<VideoList> folder_videos;  // each folder's videos, as `folders`

  // What went, in the order of all_videos and folders, and whether each
  // video had a row.
  VideoList videos;
  std::vector<bool> had_row;
  std::vector<CAutoRefPtr<CVideoFolder>> gone_folders;

  std::vector<CAutoRefPtr<CVideoFolder>> expanded;
  // The folder the list settings name as last opened (it may be closed).
  CAutoRefPtr<CVideoFolder> last_expanded;
  CAutoRefPtr<IVideo> selected_video;
  CAutoRefPtr<CVideoFolder> selected_folder;
  // The store's sort count when the removal began: a sort since then puts
  // the lists in its order again after the undo.
  std::uint64_t sort_generation = 0;
};
