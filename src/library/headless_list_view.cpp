#include "library/headless_list_view.h"

#include "library/path_compare.h"
#include "library/video_store.h"

namespace {
constexpr wchar_t kFolderTemplate[] = L"LocalListRes/FileFolderItem.xml";
constexpr wchar_t kVideoTemplate[] = L"LocalListRes/FileItem.xml";
}  // namespace

HeadlessLocalListView::HeadlessLocalListView(CVideoManage& store) : store_(store) {
  store_.SetListView(this);
}

HeadlessLocalListView::~HeadlessLocalListView() {
  if (store_.GetListView() == this) store_.SetListView(nullptr);
}

void HeadlessLocalListView::InsertFolderRow(CVideoFolder* folder) {
  if (!folder) return;
  // Folder rows stay ahead of the loose videos, in filing order.
  TreeNodeId after = 0;
  TreeNodeId node = tree_.GetFirstTopNode();
  while (node && tree_.GetNodeDataTypeInt(node) == LIST_NODE_FOLDER) {
    after = node;
    node = tree_.GetNextSiblingNode(node);
  }
  const TreeNodeId id =
      tree_.InsertNode(folder->NameRef().c_str(), kFolderTemplate, folder, 0, after);
  tree_.SetNodeDataTypeInt(id, LIST_NODE_FOLDER);
  folder->SetNodeId(id);
}

void HeadlessLocalListView::InsertVideos(const VideoList& videos) {
  if (videos.empty() || !videos.front()) return;
  IVideo* video = videos.front().get();
  if (!video->GetHasFolder()) {
    InsertVideoNoFolder(video);
    return;
  }
  const std::wstring folder_path = video->GetFolderPath();
  for (const auto& folder : store_.Folders()) {
    if (PathEqualsIgnoreCase(folder->PathRef(), folder_path)) {
      InsertVideoHasFolder(folder->GetNodeId(), video);
      return;
    }
  }
  store_.DeleteVideo(video);
}

void HeadlessLocalListView::InsertVideoNoFolder(IVideo* video) {
  // Loose videos go to the end of the top level.
  const TreeNodeId id = tree_.InsertNode(video->GetName().c_str(), kVideoTemplate, video, 0,
                                         tree_.GetLastTopNode());
  tree_.SetNodeDataTypeInt(id, LIST_NODE_VIDEO);
  video->SetNodeId(id);
}

void HeadlessLocalListView::InsertVideoHasFolder(TreeNodeId folder, IVideo* video) {
  const TreeNodeId after = tree_.GetLastChildNode(folder);
  const TreeNodeId id =
      tree_.InsertNode(video->GetName().c_str(), kVideoTemplate, video, folder, after);
  tree_.SetNodeDataTypeInt(id, LIST_NODE_VIDEO);
  video->SetNodeId(id);
}

void HeadlessLocalListView::ReorderRows() {
  const FolderList& folders = store_.Folders();
  TreeNodeId previous = 0;
  for (const auto& folder : folders) {
    const TreeNodeId id = folder->GetNodeId();
    tree_.MoveNode(previous, id);
    previous = id;
    TreeNodeId previous_child = 0;
    for (const auto& video : folder->Videos()) {
      const TreeNodeId child = video->GetNodeId();
      if (!child || tree_.GetParentNode(child) != id) continue;
      tree_.MoveNode(previous_child, child);
      previous_child = child;
    }
  }
  const VideoList& loose = store_.LooseVideos();
  if (loose.size() > 1) {
    TreeNodeId placed = 0;
    for (const auto& video : loose) {
      const TreeNodeId row = video->GetNodeId();
      if (!row || !tree_.HasNode(row) || tree_.GetParentNode(row) != 0) continue;
      if (placed == 0) {
        // First loose row goes right after the last folder (or to the front).
        tree_.MoveNode(folders.empty() ? 0 : folders.back()->GetNodeId(), row);
      } else {
        tree_.MoveNode(placed, row);
      }
      placed = row;
    }
  }
}

void HeadlessLocalListView::UpdateRowLook(TreeNodeId id, const RowLook& look) {
  if (!tree_.HasNode(id)) return;
  RowLook& merged = looks_[id];
  if (look.background) merged.background = look.background;
  if (look.play_status) merged.play_status = look.play_status;
  if (look.row_state) merged.row_state = look.row_state;
}

RowLook HeadlessLocalListView::LookOf(TreeNodeId id) const {
  auto it = looks_.find(id);
  return it == looks_.end() ? RowLook{} : it->second;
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
