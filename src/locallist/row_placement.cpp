#include "locallist/row_placement.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "library/path_compare.h"

namespace locallist {

TreeNodeId RowPlacement::LastFolderRow() {
  const TreeNodeId cached = last_folder_row_;
  if (cached && tree_.HasNode(cached) && tree_.GetParentNode(cached) == 0 &&
      tree_.GetNodeDataTypeInt(cached) == LIST_NODE_FOLDER) {
    const TreeNodeId next = tree_.GetNextSiblingNode(cached);
    if (!next || tree_.GetNodeDataTypeInt(next) != LIST_NODE_FOLDER) return cached;
  }
  // Rows changed behind our back: walk the folder rows at the top once.
  TreeNodeId after = 0;
  TreeNodeId node = tree_.GetFirstTopNode();
  while (node && tree_.GetNodeDataTypeInt(node) == LIST_NODE_FOLDER) {
    after = node;
    node = tree_.GetNextSiblingNode(node);
  }
  last_folder_row_ = after;
  return after;
}

TreeNodeId RowPlacement::PlaceFolderRow(CVideoFolder* folder) {
  if (!folder) return 0;
  const TreeNodeId after = LastFolderRow();
  const TreeNodeId id = tree_.InsertNode(folder->NameRef().c_str(), kFolderRowTemplate, folder, 0, after);
  tree_.SetNodeDataTypeInt(id, LIST_NODE_FOLDER);
  // Its videos' rows follow (an undo puts back thousands of folders whole).
  if (id) tree_.ReserveNodes(id, folder->Videos().size());
  folder->SetNodeId(id);
  folder_rows_[PathHash(folder->PathRef())] = id;
  last_folder_row_ = id;
  return id;
}

TreeNodeId RowPlacement::KnownFolderRow(std::wstring_view folder_path) {
  auto it = folder_rows_.find(PathHash(folder_path));
  if (it == folder_rows_.end()) return 0;
  const TreeNodeId id = it->second;
  if (tree_.HasNode(id) && tree_.GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
    auto* folder = static_cast<CVideoFolder*>(tree_.GetNodeData(id));
    if (folder && PathEqualsIgnoreCase(folder->PathRef(), folder_path)) return id;
  }
  folder_rows_.erase(it);
  return 0;
}

TreeNodeId RowPlacement::PlaceLooseVideoRow(IVideo* video) {
  if (!video) return 0;
  const TreeNodeId id =
      tree_.InsertNodeKeyedByData(AsVideo(video), kVideoRowTemplate, video, 0, tree_.GetLastTopNode());
  tree_.SetNodeDataTypeInt(id, LIST_NODE_VIDEO);
  video->SetNodeId(id);
  return id;
}

TreeNodeId RowPlacement::PlaceFolderVideoRow(TreeNodeId folder_row, IVideo* video) {
  if (!video) return 0;
  const TreeNodeId after = tree_.GetLastChildNode(folder_row);
  const TreeNodeId id =
      tree_.InsertNodeKeyedByData(AsVideo(video), kVideoRowTemplate, video, folder_row, after);
  tree_.SetNodeDataTypeInt(id, LIST_NODE_VIDEO);
  video->SetNodeId(id);
  return id;
}

TreeNodeId RowPlacement::PlaceVideoRow(const FolderList& folders, IVideo* video) {
  if (!video) return 0;
  if (!video->GetHasFolder()) return PlaceLooseVideoRow(video);
  const TreeNodeId row = FolderRowOf(folders, AsVideo(video)->FolderPathRef());
  return row ? PlaceFolderVideoRow(row, video) : 0;
}

TreeNodeId RowPlacement::FolderRowOf(const FolderList& folders, std::wstring_view folder_path) {
  if (const TreeNodeId row = KnownFolderRow(folder_path)) return row;
  // A folder row placed elsewhere: found once by a walk, then known.
  for (const auto& folder : folders) {
    if (PathEqualsIgnoreCase(folder->PathRef(), folder_path)) {
      if (folder->GetNodeId()) folder_rows_[PathHash(folder_path)] = folder->GetNodeId();
      return folder->GetNodeId();
    }
  }
  return 0;
}

void RowPlacement::OrderChildren(TreeNodeId parent, const std::vector<TreeNodeId>& rows) {
  if (tree_.SetChildOrder(parent, rows)) return;
  // Some entry's row is gone or sits elsewhere (rare): those entries are left
  // out, and a row named twice takes its last place, as moving each row after
  // the one before would put it.
  std::vector<TreeNodeId> kept;
  std::unordered_set<TreeNodeId> seen;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const bool placed_here = tree_.HasNode(*it) && tree_.GetParentNode(*it) == parent;
    if (placed_here && seen.insert(*it).second) kept.push_back(*it);
  }
  std::reverse(kept.begin(), kept.end());
  tree_.SetChildOrder(parent, kept);
}

void RowPlacement::Reorder(const FolderList& folders, const VideoList& loose_videos) {
  // Each parent's children are ordered in one pass; rows the lists do not
  // name keep their order behind the named ones.
  std::vector<TreeNodeId> top;
  top.reserve(folders.size() + loose_videos.size());
  std::vector<TreeNodeId> children;
  for (const auto& folder : folders) {
    const TreeNodeId id = folder->GetNodeId();
    if (!id) continue;
    top.push_back(id);
    children.clear();
    children.reserve(folder->Videos().size());
    for (const auto& video : folder->Videos()) {
      if (const TreeNodeId child = video->GetNodeId()) children.push_back(child);
    }
    OrderChildren(id, children);
  }
  last_folder_row_ = top.empty() ? 0 : top.back();
  // A single loose row is left where it is: rows are placed after the folders.
  if (loose_videos.size() > 1) {
    for (const auto& video : loose_videos) {
      if (const TreeNodeId row = video->GetNodeId()) top.push_back(row);
    }
  }
  OrderChildren(0, top);
}

}  // namespace locallist
