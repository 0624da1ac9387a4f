#pragma once
// What the library store needs of the local list view: rows for new entries,
// its node model, the play mode and sort settings, the playing and started
// rows, the events of its rows (which the view turns into looks) and the
// empty-view switch. The real list control implements it; so does a
// headless view over the node model.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/video_folder.h"
#include "treemodel/tree_list_nodes.h"

// Row kinds ("TreeDataType" of a row).
inline constexpr int LIST_NODE_FOLDER = 1;
inline constexpr int LIST_NODE_VIDEO = 2;

// What happened to an entry's row, for the view to show.
enum class RowEvent {
  kSelected,          // became the list's selected row
  kDeselected,        // stopped being the selected row
  kPlayStateChanged,  // the entry's PlayState changed
  kFailed,            // the engine cannot play the entry
  kMissing,           // the entry's file is gone
};

class ILocalListView {
 public:
  virtual ~ILocalListView() = default;

  // Rows for entries the store has just filed.
  virtual void InsertVideos(const VideoList& videos) = 0;
  virtual void InsertFolderRow(CVideoFolder* folder) = 0;
  // Moves the rows into the order of the store's lists.
  virtual void ReorderRows() = 0;

  // The rows as nodes of the tree list's node model, for walking them, the
  // selection and the expanded folder.
  virtual DuiLib::CTreeListNodes& Nodes() noexcept = 0;
  virtual const DuiLib::CTreeListNodes& Nodes() const noexcept = 0;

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

  // The view shows the event on the node's row when it has a live row
  // control; otherwise nothing.
  virtual void OnRowChanged(TreeNodeId id, RowEvent event) = 0;

  // Brings the row into view at the view's next layout when it is not in
  // view already (a row inside a closed folder: its folder's row). The
  // first row asked for since the last layout is the one shown.
  virtual void RevealRow(TreeNodeId id) { (void)id; }

  // The rows the user sees and those nearest them, at most `limit` in all:
  // the rows in view top to bottom, then the rows below and above them by
  // turns. None while the view has no rows laid out (a headless view).
  virtual std::vector<TreeNodeId> RowsNearView(std::size_t limit) const {
    (void)limit;
    return {};
  }

  // Tells the user what just happened, in the panel's notice area.
  virtual void ShowNotice(const std::wstring& text) { (void)text; }

  // The list view against the panel's empty-list view ("emptyver").
  virtual bool IsListVisible() const = 0;
  virtual void ShowList() = 0;
  virtual void ShowEmptyView() = 0;
};

// A node the store may walk: not 0, and a node of the view.
inline bool IsValidNode(const ILocalListView* view, TreeNodeId id) {
  return id != 0 && view && view->Nodes().HasNode(id);
}

inline bool IsFolderRow(const ILocalListView* view, TreeNodeId id) {
  return IsValidNode(view, id) && view->Nodes().GetNodeDataTypeInt(id) == LIST_NODE_FOLDER;
}

// The folder of a folder row; null for any other node.
inline CVideoFolder* FolderOfNode(const ILocalListView* view, TreeNodeId id) {
  if (!IsFolderRow(view, id)) return nullptr;
  return static_cast<CVideoFolder*>(view->Nodes().GetNodeData(id));
}
