#pragma once
// What the library store needs of the local list view: rows for new entries,
// the tree navigation, the play mode and sort settings, the playing and
// started rows, the selection, row looks and the empty-view switch. The real
// list control implements it; so does a headless view over the node model.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/video_folder.h"

// Row kinds ("TreeDataType" of a row).
inline constexpr int LIST_NODE_FOLDER = 1;
inline constexpr int LIST_NODE_VIDEO = 2;

// Changes to a live row control; fields left empty stay as they are.
struct RowLook {
  std::optional<std::uint32_t> background;  // ARGB
  std::optional<int> play_status;           // the row's mark
  std::optional<int> row_state;
  bool operator==(const RowLook&) const = default;
};

class ILocalListView {
 public:
  virtual ~ILocalListView() = default;

  // Rows for entries the store has just filed.
  virtual void InsertVideos(const VideoList& videos) = 0;
  virtual void InsertFolderRow(CVideoFolder* folder) = 0;
  // Moves the rows into the order of the store's lists.
  virtual void ReorderRows() = 0;

  // Tree navigation (the tree list's node model).
  virtual bool HasNode(TreeNodeId id) const = 0;
  virtual TreeNodeId GetParentNode(TreeNodeId id) const = 0;
  virtual TreeNodeId GetFirstChildNode(TreeNodeId id) const = 0;
  virtual TreeNodeId GetLastChildNode(TreeNodeId id) const = 0;
  virtual TreeNodeId GetPrevSiblingNode(TreeNodeId id) const = 0;
  virtual TreeNodeId GetNextSiblingNode(TreeNodeId id) const = 0;
  virtual IRefObject* GetNodeData(TreeNodeId id) const = 0;
  virtual int GetNodeDataTypeInt(TreeNodeId id) const = 0;
  virtual void ExpandNode(TreeNodeId id, int flag) = 0;
  virtual TreeNodeId GetLastExpandedNode() const = 0;
  virtual void SetSelectedNode(TreeNodeId id) = 0;
  virtual TreeNodeId GetSelectedNode() const = 0;

  // Settings kept by the view.
  virtual int GetPlayMode() const = 0;
  // Also refreshes the panel's play-mode button.
  virtual void SetPlayMode(int mode) = 0;
  virtual int GetSortType() const = 0;
  virtual void SetSortType(int type) = 0;
  virtual bool IsSortDescending() const = 0;
  virtual void SetSortDescending(bool descending) = 0;

  virtual TreeNodeId GetPlayingNode() const = 0;
  virtual void SetPlayingNode(TreeNodeId id) = 0;
  virtual TreeNodeId GetStartedNode() const = 0;
  virtual void SetStartedNode(TreeNodeId id) = 0;

  // When the node has a live row control: applies the look and repaints the
  // row as a video or folder row. Otherwise nothing.
  virtual void UpdateRowLook(TreeNodeId id, const RowLook& look) = 0;

  // Tells the user what just happened, in the panel's notice area.
  virtual void ShowNotice(const std::wstring& text) { (void)text; }

  // The list view against the panel's empty-list view ("emptyver").
  virtual bool IsListVisible() const = 0;
  virtual void ShowList() = 0;
  virtual void ShowEmptyView() = 0;
};

// A node the store may walk: not 0, and a node of the view.
inline bool IsValidNode(const ILocalListView* view, TreeNodeId id) {
  return id != 0 && view && view->HasNode(id);
}

inline bool IsFolderRow(const ILocalListView* view, TreeNodeId id) {
  return IsValidNode(view, id) && view->GetNodeDataTypeInt(id) == LIST_NODE_FOLDER;
}

// The folder of a folder row; null for any other node.
inline CVideoFolder* FolderOfNode(const ILocalListView* view, TreeNodeId id) {
  if (!IsFolderRow(view, id)) return nullptr;
  return static_cast<CVideoFolder*>(view->GetNodeData(id));
}
