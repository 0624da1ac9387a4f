// The store's undo of its last removal: the lists as they stood are kept at
// the start of a removal, and an undo puts them back whole, with the entries
// that went indexed, queued and shown again. Nothing is parsed or searched
// for: a cleared list of any size comes back in a few passes over it.

#include <algorithm>
#include <unordered_set>

#include "library/path_compare.h"
#include "library/release_off_thread.h"
#include "library/removal_record.h"
#include "library/video_store.h"

void VideoStore::BeginRemoval() {
  if (removal_depth_++ > 0) return;
  SettleRemovals();
  auto record = std::make_unique<RemovalRecord>();
  record->all_videos = all_videos_;
  record->loose_videos = loose_videos_;
  record->folders = folders_;
  record->folder_videos.reserve(folders_.size());
  for (const auto& folder : folders_) record->folder_videos.push_back(folder->Videos());
  record->sort_generation = sort_generation_;
  if (list_view_) {
    const DuiLib::CTreeListNodes& nodes = list_view_->Nodes();
    for (const auto& folder : folders_) {
      if (IsValidNode(list_view_, folder->GetNodeId()) && nodes.IsNodeExpanded(folder->GetNodeId())) {
        record->expanded.push_back(folder);
      }
    }
    record->last_expanded = FolderOfNode(list_view_, nodes.GetLastExpandedNode());
    const TreeNodeId selected = nodes.GetSelectedNode();
    if (IsValidNode(list_view_, selected)) {
      if (nodes.GetNodeDataTypeInt(selected) == LIST_NODE_VIDEO) {
        record->selected_video = static_cast<CVideo*>(nodes.GetNodeData(selected));
      } else if (nodes.GetNodeDataTypeInt(selected) == LIST_NODE_FOLDER) {
        record->selected_folder = static_cast<CVideoFolder*>(nodes.GetNodeData(selected));
      }
    }
  }
  // The removal before this one can no longer be undone.
  ReleaseOffThread(std::move(removal_));
  pending_removal_ = std::move(record);
  writer_.BeginKeepingRemovals();
}

void VideoStore::EndRemoval() {
  if (removal_depth_ == 0 || --removal_depth_ > 0) return;
  writer_.EndKeepingRemovals();
  std::unique_ptr<RemovalRecord> record = std::move(pending_removal_);
  if (!record) return;
  TakeRemovalRecord(*record);
  if (record->videos.empty() && record->gone_folders.empty()) {
    ForgetRemoval();
    return;
  }
  removal_ = std::move(record);
}

void VideoStore::TakeRemovalRecord(RemovalRecord& record) {
  // A clear at once fills it itself.
  if (record.cleared) return;
  for (const auto& video : record.all_videos) {
    if (IsFiled(video.get())) continue;
    record.videos.push_back(video);
    // A row's node id stays with its entry after the row went.
    record.had_row.push_back(video->GetNodeId() != 0);
  }
  for (const auto& folder : record.folders) {
    auto it = folder_index_.find(PathKey(folder->PathRef()));
    if (it == folder_index_.end() || it->second != folder.get()) record.gone_folders.push_back(folder);
  }
}

void VideoStore::ForgetRemoval() noexcept {
  if (!removal_) return;
  ReleaseOffThread(std::move(removal_));
  writer_.ForgetRemovals();
}

bool VideoStore::UndoRemoval() {
  if (!removal_ || pending_removal_) return false;
  std::unique_ptr<RemovalRecord> record = std::move(removal_);
  SettleRemovals();
  all_videos_ = std::move(record->all_videos);
  loose_videos_ = std::move(record->loose_videos);
  folders_ = std::move(record->folders);
  for (std::size_t i = 0; i < folders_.size() && i < record->folder_videos.size(); ++i) {
    folders_[i]->Videos() = std::move(record->folder_videos[i]);
  }

  // A clear's indexes come back whole (nothing was filed since, so they
  // are what indexing every entry again would give).
  const bool whole_indexes = record->cleared && video_index_.empty() && folder_index_.empty();
  if (whole_indexes) {
    std::swap(video_index_, record->video_index);
    folder_index_.swap(record->folder_index);
  }
  std::unordered_set<const IVideo*> back;
  back.reserve(record->videos.size());
  for (const auto& video : record->videos) {
    back.insert(video.get());
    if (!whole_indexes) IndexVideo(video.get());
  }
  std::unordered_set<const CVideoFolder*> gone;
  for (const auto& folder : record->gone_folders) {
    gone.insert(folder.get());
    if (!whole_indexes) folder_index_[PathKey(folder->PathRef())] = folder.get();
  }
  // The random queues take the entries back (a folder that went whole gets
  // a new shuffle of its videos).
  for (const auto& video : loose_videos_) {
    if (observer_ && back.count(video.get())) observer_->OnLooseVideoFiled(video.get());
  }
  for (const auto& folder : folders_) {
    VideoQueue& queue = folder->RandomQueue();
    const bool whole = gone.count(folder.get()) != 0;
    if (whole) queue.clear();
    for (const auto& video : folder->Videos()) {
      if (whole || back.count(video.get())) queue.push_back(video);
    }
    if (whole) folder->ShuffleRandomQueue();
  }
  if (!writer_.RestoreRemovals()) {
    // The document was replaced since (its kept elements went with it): the
    // entries are written to it afresh rather than left out of the file.
    for (const auto& folder : record->gone_folders) writer_.SaveFolderEntry(folder.get());
    for (const auto& video : loose_videos_) {
      if (back.count(video.get())) writer_.SaveVideoEntry(video);
    }
    for (const auto& folder : folders_) {
      if (gone.count(folder.get())) continue;
      for (const auto& video : folder->Videos()) {
        if (back.count(video.get())) writer_.SaveVideoEntry(video);
      }
    }
  }
  if (list_view_ && record->sort_generation != sort_generation_) {
    SortVideos(list_view_->GetSortType(), list_view_->IsSortDescending());
  }
  RestoreRemovedRows(*record);
  // Settings written since the removal name no open folder: they name it
  // again (a document without settings gets none).
  if (const auto settings = ListSettings(); settings && writer_.HasListSettings()) {
    writer_.SaveListSettings(*settings);
  }
  // A file may have come or gone meanwhile: each look is checked again.
  CheckFiles(record->videos, nullptr);
  ReleaseOffThread(std::move(record));
  return true;
}

void VideoStore::RestoreRemovedRows(const RemovalRecord& record) {
  if (!list_view_) return;
  for (const auto& folder : record.gone_folders) list_view_->InsertFolderRow(folder.get());
  // One list handed over for every row, not one allocated per row.
  VideoList one(1);
  for (std::size_t i = 0; i < record.videos.size(); ++i) {
    if (!record.had_row[i] || !MarkShown(record.videos[i])) continue;
    one.front() = record.videos[i];
    list_view_->InsertVideos(one);
  }
  list_view_->ReorderRows();
  if (!list_view_->IsListVisible() && (VideoCount() != 0 || !folders_.empty())) list_view_->ShowList();
  DuiLib::CTreeListNodes& nodes = list_view_->Nodes();
  // The node model names the last opened folder only by opening it.
  if (record.last_expanded) {
    const TreeNodeId id = record.last_expanded->GetNodeId();
    const bool open = std::find(record.expanded.begin(), record.expanded.end(), record.last_expanded) !=
                      record.expanded.end();
    if (IsValidNode(list_view_, id) && !nodes.IsNodeExpanded(id) && nodes.GetLastExpandedNode() != id) {
      nodes.ExpandNode(id, 0);
      if (!open) nodes.CollapseNode(id, false, 0);
    }
  }
  for (const auto& folder : record.expanded) {
    const TreeNodeId id = folder->GetNodeId();
    if (IsValidNode(list_view_, id) && !nodes.IsNodeExpanded(id)) nodes.ExpandNode(id, 0);
  }
  TreeNodeId selected = 0;
  if (record.selected_video) selected = record.selected_video->GetNodeId();
  if (record.selected_folder) selected = record.selected_folder->GetNodeId();
  if (!IsValidNode(list_view_, selected)) return;
  const TreeNodeId previous = nodes.GetSelectedNode();
  nodes.SetSelectedNode(selected);
  if (previous != 0 && previous != selected && IsValidNode(list_view_, previous)) {
    list_view_->OnRowChanged(previous, RowEvent::kDeselected);
  }
  list_view_->OnRowChanged(selected, RowEvent::kSelected);
}
