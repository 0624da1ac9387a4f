#include "support/headless_list_view.h"

#include "library/rows_near_view.h"
#include "library/video_manage.h"

HeadlessLocalListView::HeadlessLocalListView(CVideoManage& store) : store_(store) {
  store_.SetListView(this);
}

HeadlessLocalListView::~HeadlessLocalListView() {
  if (store_.GetListView() == this) store_.SetListView(nullptr);
}

void HeadlessLocalListView::InsertFolderRow(CVideoFolder* folder) { placement_.PlaceFolderRow(folder); }

void HeadlessLocalListView::InsertVideos(const VideoList& videos) {
  if (videos.empty() || !videos.front()) return;
  IVideo* video = videos.front().get();
  // An entry whose folder has no row cannot be shown: the store drops it.
  if (!placement_.PlaceVideoRow(store_.Folders(), video)) store_.DeleteVideo(video);
}

void HeadlessLocalListView::ReorderRows() { placement_.Reorder(store_.Folders(), store_.LooseVideos()); }

void HeadlessLocalListView::OnRowChanged(TreeNodeId id, RowEvent event) {
  if (!tree_.HasNode(id)) return;
  row_events.emplace_back(id, event);
  locallist::RowLook look;
  if (tree_.GetNodeDataTypeInt(id) == LIST_NODE_VIDEO) {
    auto* video = static_cast<CVideo*>(tree_.GetNodeData(id));
    look = locallist::VideoRowLookFor(event, video ? video->GetPlayState() : PlayStateRequested);
  } else if (tree_.GetNodeDataTypeInt(id) == LIST_NODE_FOLDER) {
    look = locallist::FolderRowLookFor(event);
  }
  locallist::RowLook& merged = looks_[id];
  if (look.background) merged.background = look.background;
  if (look.play_status) merged.play_status = look.play_status;
  if (look.row_state) merged.row_state = look.row_state;
}

locallist::RowLook HeadlessLocalListView::LookOf(TreeNodeId id) const {
  auto it = looks_.find(id);
  return it == looks_.end() ? locallist::RowLook{} : it->second;
}

void HeadlessLocalListView::DeleteRows(const std::vector<TreeNodeId>& ids) {
  // Every top row is a clear, as in the list view.
  std::size_t top = 0;
  for (TreeNodeId id : ids) top += tree_.HasNode(id) && tree_.GetParentNode(id) == 0 ? 1 : 0;
  if (top != 0 && top == tree_.GetChildCount(0) && ClearAtOnce()) return;
  const RemovalBatch removal(&store_);
  for (TreeNodeId id : ids) DeleteRow(id, false);
}

bool HeadlessLocalListView::ClearAtOnce() {
  const bool playing_row = tree_.HasNode(playing_node_);
  if (!store_.ClearAtOnce()) return false;
  store_.KeepWithRemoval(std::shared_ptr<DuiLib::CTreeListNodes::DetachedNodes>(tree_.DetachAllNodes()));
  if (playing_row) playing_node_ = 0;
  looks_.clear();
  return true;
}

bool HeadlessLocalListView::ClearAll() {
  if (ClearAtOnce()) return true;
  ClearRowByRow();
  return false;
}

void HeadlessLocalListView::ClearRowByRow() {
  const RemovalBatch removal(&store_);
  TreeNodeId node = tree_.GetFirstTopNode();
  while (node) {
    const TreeNodeId next = tree_.GetNextSiblingNode(node);
    DeleteRow(node, false);
    node = next;
  }
  tree_.SetSelectedNode(0);
}

void HeadlessLocalListView::DeleteRow(TreeNodeId id, bool /*refresh*/) {
  if (!tree_.HasNode(id)) return;
  const int type = tree_.GetNodeDataTypeInt(id);
  if (type == LIST_NODE_VIDEO) {
    CAutoRefPtr<IVideo> video(static_cast<CVideo*>(tree_.GetNodeData(id)));
    store_.DeleteVideo(video.get());
    const TreeNodeId next = tree_.GetNextSiblingNode(id);
    if (next && tree_.GetNodeDataTypeInt(next) == LIST_NODE_VIDEO) tree_.SetSelectedNode(next);
    const TreeNodeId parent = tree_.GetParentNode(id);
    tree_.RemoveNode(id);
    if (playing_node_ == id) playing_node_ = 0;
    if (video->GetHasFolder() && parent) {
      auto* folder = static_cast<CVideoFolder*>(tree_.GetNodeData(parent));
      if (folder && folder->Videos().empty()) DeleteRow(folder->GetNodeId(), true);
    }
  } else if (type == LIST_NODE_FOLDER) {
    CAutoRefPtr<CVideoFolder> folder(static_cast<CVideoFolder*>(tree_.GetNodeData(id)));
    store_.DeleteFolder(folder.get());
    tree_.RemoveNode(id);
  }
  looks_.erase(id);
}

std::vector<TreeNodeId> HeadlessLocalListView::ListedRows() const {
  std::vector<TreeNodeId> rows;
  for (TreeNodeId id = tree_.GetFirstTopNode(); id != 0; id = tree_.GetNextSiblingNode(id)) {
    rows.push_back(id);
    if (!tree_.IsNodeExpanded(id)) continue;
    for (TreeNodeId child = tree_.GetFirstChildNode(id); child != 0; child = tree_.GetNextSiblingNode(child)) {
      rows.push_back(child);
    }
  }
  return rows;
}

void HeadlessLocalListView::SetRowsInView(std::size_t first, std::size_t count) {
  first_in_view_ = first;
  count_in_view_ = count;
  store_.OnListViewMoved();
}

std::vector<TreeNodeId> HeadlessLocalListView::RowsNearView(std::size_t limit) const {
  std::vector<TreeNodeId> nearest;
  if (count_in_view_ == 0) return nearest;
  const std::vector<TreeNodeId> rows = ListedRows();
  for (std::size_t index : RowIndicesNearView(first_in_view_, count_in_view_, rows.size(), limit)) {
    nearest.push_back(rows[index]);
  }
  return nearest;
}
