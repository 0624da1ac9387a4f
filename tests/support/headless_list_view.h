#pragma once
// A list view without a window, for tests and benchmarks: rows are nodes of
// the real tree-list node model, placed by the local list's own row
// placement; painting only records the look each row's events gave it.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "library/local_list_view.h"
#include "locallist/row_look.h"
#include "locallist/row_placement.h"
#include "treemodel/tree_list_nodes.h"

class CVideoManage;

class HeadlessLocalListView final : public ILocalListView {
 public:
  // Links itself to the store, as the real view does.
  explicit HeadlessLocalListView(CVideoManage& store);
  ~HeadlessLocalListView() override;

  void InsertVideos(const VideoList& videos) override;
  void InsertFolderRow(CVideoFolder* folder) override;
  void ReorderRows() override;

  DuiLib::CTreeListNodes& Nodes() noexcept override { return tree_; }
  const DuiLib::CTreeListNodes& Nodes() const noexcept override { return tree_; }

  int GetPlayMode() const override { return play_mode_; }
  void SetPlayMode(int mode) override { play_mode_ = mode; }
  int GetSortType() const override { return sort_type_; }
  void SetSortType(int type) override { sort_type_ = type; }
  bool IsSortDescending() const override { return sort_descending_; }
  void SetSortDescending(bool descending) override { sort_descending_ = descending; }
  TreeNodeId GetPlayingNode() const override { return playing_node_; }
  void SetPlayingNode(TreeNodeId id) override { playing_node_ = id; }
  TreeNodeId GetStartedNode() const override { return started_node_; }
  void SetStartedNode(TreeNodeId id) override { started_node_ = id; }

  // Keeps the look the event gives the row, as the real view decides it.
  void OnRowChanged(TreeNodeId id, RowEvent event) override;
  // Every row event the store gave, oldest first.
  std::vector<std::pair<TreeNodeId, RowEvent>> row_events;
  bool IsListVisible() const override { return list_visible_; }
  void ShowList() override { list_visible_ = true; }
  void ShowEmptyView() override { list_visible_ = false; }
  void ShowNotice(const std::wstring& text) override { notices.push_back(text); }
  // Every notice the store gave, oldest first.
  std::vector<std::wstring> notices;

  // The row deletion of the list view's commands.
  void DeleteRow(TreeNodeId id, bool refresh);
  // Several rows as one removal (undone as one), as the list view deletes.
  void DeleteRows(const std::vector<TreeNodeId>& ids);
  // The list's clear: every row as one removal, the library emptied at once
  // when the store can (true), else row by row.
  bool ClearAll();
  // The clear as every top row deleted one by one (what ClearAll must equal).
  void ClearRowByRow();

  // The rows as a window would list them: top-level rows, each open
  // folder's rows after it.
  std::vector<TreeNodeId> ListedRows() const;
  // Puts `count` listed rows from `first` in view (count 0: none) and tells
  // the store the view moved, as the real view does after a layout.
  void SetRowsInView(std::size_t first, std::size_t count);
  std::vector<TreeNodeId> RowsNearView(std::size_t limit) const override;

  DuiLib::CTreeListNodes& Tree() noexcept { return tree_; }
  // The merged look the row has been given so far (empty for none).
  locallist::RowLook LookOf(TreeNodeId id) const;

 private:
  bool ClearAtOnce();

  CVideoManage& store_;
  DuiLib::CTreeListNodes tree_;
  locallist::RowPlacement placement_{tree_};
  int play_mode_ = 217105;  // PlayLoopList
  int sort_type_ = 0;
  bool sort_descending_ = true;
  TreeNodeId playing_node_ = 0;
  TreeNodeId started_node_ = 0;
  bool list_visible_ = false;
  std::map<TreeNodeId, locallist::RowLook> looks_;
  std::size_t first_in_view_ = 0;
  std::size_t count_in_view_ = 0;
};
