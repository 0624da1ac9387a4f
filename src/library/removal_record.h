#pragma once
// What the store keeps of its last removal (deleted rows, a cleared list) so
// that it can be undone: its lists as they stood before, what went, which
// folders were open and which row was selected.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/flat_hash_index.h"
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

  // A clear of the whole library empties the store's indexes whole into the
  // record instead of entry by entry; the undo takes them back as they are.
  bool cleared = false;
  base::FlatHashIndex<CVideo> video_index;
  std::unordered_map<std::wstring, CVideoFolder*> folder_index;
  base::FlatHashIndex<IVideo, CAutoRefPtr<IVideo>> shown_paths;
  // Whatever else went whole (random queues and their positions): held, not
  // freed, until the record goes (off the UI thread).
  std::vector<std::shared_ptr<void>> kept;
};
