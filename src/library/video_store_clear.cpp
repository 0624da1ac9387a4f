// The store's clear of the whole library at once. Deleting 100 000 top rows
// one by one spends most of a second in per-entry work (the identity index,
// the document's elements, the random queues); here the lists, indexes and
// queues go whole into the removal record, the document's entries are set
// aside whole, and nothing is freed on the UI thread. The undo is the one
// of any removal (video_store_undo.cpp), taking the indexes back as they are.

#include "library/path_compare.h"
#include "library/release_off_thread.h"
#include "library/removal_record.h"
#include "library/video_store.h"

namespace {
std::uint64_t LooseIdentityHash(std::wstring_view path) noexcept { return PathHash(path); }
}  // namespace

bool VideoStore::ClearsAtOnceExactly() const {
  if (!list_view_ || removal_depth_ != 0 || pending_removal_) return false;
  SettleRemovals();
  const DuiLib::CTreeListNodes& nodes = list_view_->Nodes();
  // Every entry filed once and in exactly one of the lists the rows delete.
  std::size_t in_lists = loose_videos_.size();
  for (const auto& folder : folders_) in_lists += folder->Videos().size();
  if (in_lists != all_videos_.size() || video_index_.size() != all_videos_.size() ||
      folder_index_.size() != folders_.size()) {
    return false;
  }
  // The top rows are the folders and the loose videos, each its own.
  if (nodes.GetChildCount(0) != folders_.size() + loose_videos_.size()) return false;
  // The rows mostly stand in the lists' order: walked along, they need no
  // lookup until one does not.
  const DuiLib::CTreeListUINode* in_order = nodes.FindNode(nodes.GetFirstTopNode());
  auto top_row_of = [&](TreeNodeId id, const IRefObject* entry) {
    if (in_order && in_order->data.get() == entry && in_order->id == id) {
      in_order = in_order->nextSibling.get();
      return true;
    }
    in_order = nullptr;
    const DuiLib::CTreeListUINode* node = id != 0 ? nodes.FindNode(id) : nullptr;
    return node && node->parent && node->parent->id == 0 && node->data.get() == entry;
  };
  for (const auto& folder : folders_) {
    if (!top_row_of(folder->GetNodeId(), folder.get())) return false;
  }
  for (const auto& video : loose_videos_) {
    if (video->GetHasFolder() || !top_row_of(video->GetNodeId(), static_cast<IRefObject*>(video.get()))) return false;
  }
  // Each entry element is one the row deletes take out: a folder element of
  // a filed folder (alone with its path, so it goes whole), or a loose video
  // element whose key is a filed loose entry's.
  // The loose elements too mostly stand in the loose list's order (not
  // after a sort): the next entry is tried before the identity index.
  std::size_t next_loose = 0;
  return writer_.TakesEveryEntry([&](bool folder, std::wstring_view path, std::wstring_view has_folder) {
    if (folder) return folder_index_.count(PathKey(path)) != 0;
    if (has_folder != L"0") return false;
    if (next_loose < loose_videos_.size() && AsVideo(loose_videos_[next_loose].get())->PathRef() == path) {
      ++next_loose;
      return true;
    }
    return video_index_.Find(LooseIdentityHash(path), [&](CVideo* filed) {
             // The texts are mostly the very same: the ordinal compare is a system call.
             const std::wstring& filed_path = filed->PathRef();
             return !filed->GetHasFolder() && (filed_path == path || PathEqualsIgnoreCase(filed_path, path));
           }) != nullptr;
  });
}

bool VideoStore::ClearAtOnce() {
  if (!ClearsAtOnceExactly()) return false;
  BeginRemoval();
  RemovalRecord& record = *pending_removal_;
  record.cleared = true;
  if (observer_) {
    observer_->OnLibraryCleared([this](IVideo* video) { return IsFiled(video); }, record.kept);
  }
  for (const auto& folder : folders_) {
    folder->Videos().clear();
    record.kept.push_back(std::make_shared<VideoQueue>(std::move(folder->RandomQueue())));
    folder->RandomQueue().clear();
  }
  std::swap(record.video_index, video_index_);
  record.folder_index.swap(folder_index_);
  std::swap(record.shown_paths, shown_paths_);
  all_videos_.clear();
  loose_videos_.clear();
  folders_.clear();
  removed_.clear();
  writer_.ClearEntries();
  // Everything went: what went is what the lists held (EndRemoval need not
  // look each entry up).
  record.videos = record.all_videos;
  record.had_row.reserve(record.videos.size());
  for (const auto& video : record.videos) record.had_row.push_back(video->GetNodeId() != 0);
  record.gone_folders = record.folders;
  EndRemoval();
  return true;
}

void VideoStore::KeepWithRemoval(std::shared_ptr<void> gone) {
  // Freed now, they would be freed while the undo that may follow allocates
  // as much again: under Wine's heap the two slow each other down.
  if (removal_) {
    removal_->kept.push_back(std::move(gone));
    return;
  }
  ReleaseOffThread(std::make_unique<std::shared_ptr<void>>(std::move(gone)));
}
