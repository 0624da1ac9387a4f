#include "locallist/power_local_list.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "base/logging.h"
#include "duilib/paint_manager.h"
#include "library/rows_near_view.h"
#include "library/video_manage.h"
#include "locallist/dropped_files.h"
#include "locallist/file_folder_item.h"
#include "locallist/file_item.h"
#include "locallist/label_ex_in_local.h"
#include "locallist/local_panel.h"
#include "locallist/removal_notice.h"
#include "locallist/row_look.h"
#include "locallist/row_placement.h"
#include "base/check_ui_thread.h"

using base::CheckUiThread;

namespace {

constexpr UINT_PTR CLEAR_LIST_TIMER = 100001;

}  // namespace

CPowerLocalListUI::CPowerLocalListUI(DuiLib::CPaintManagerUI* owner_manager, CVideoManage* library)
    : CTreeListUI(owner_manager) {
  CheckUiThread();
  if (owner_manager) {
    owner_manager->AddNotifier(this);
    // Files dropped anywhere on the main window come to the list.
    owner_manager->EnableFileDrop(this);
  }
  if (DuiLib::CTreeListUITemplateMgr* templates = GetTemplateMgr()) templates->m_pBuildCallback = this;
  store = library ? library : CVideoManage::GetInstance();
  store->SetListView(this);
  store->SetFolderAddProgress([this](std::size_t files) { ShowAddProgress(files); });
}

CPowerLocalListUI::~CPowerLocalListUI() {
  CheckUiThread();
  if (DuiLib::CPaintManagerUI* manager = GetOwnerManager()) {
    manager->RemoveNotifier(this);
    if (manager->GetFileDropHandler() == static_cast<DuiLib::IFileDropHandlerUI*>(this)) manager->DisableFileDrop();
  }
  // The store outlives the view: it must not call a view that is gone.
  if (store && store->GetListView() == this) {
    // Adds still going tell this view nothing more; what they filed stays.
    store->ForgetFolderAdds();
    store->SetFolderAddProgress(nullptr);
    store->SetListView(nullptr);
  }
}

void CPowerLocalListUI::DoPaint(HDC hDC, const RECT& rcPaint) { CTreeListUI::DoPaint(hDC, rcPaint); }

void CPowerLocalListUI::RefreshRows() {
  CheckUiThread();
  rowsStale = true;
  NeedUpdate();
}

void CPowerLocalListUI::FlushRows() {
  if (!rowsStale) return;
  rowsStale = false;
  CTreeListUI::RefreshRows();
  AfterFindListing();
}

void CPowerLocalListUI::SetPos(RECT rc, bool bNeedInvalidate) {
  FlushRows();
  CTreeListUI::SetPos(rc, bNeedInvalidate);
  RevealPendingRow();
  TellStoreIfViewMoved();
}

void CPowerLocalListUI::TellStoreIfViewMoved() {
  const int first = GetFirstShownIndex();
  const ViewSpot spot{first, GetShownCount(), first >= 0 ? GetRowNode(static_cast<std::size_t>(first)) : 0,
                      GetRowCount()};
  if (spot == viewSpot_) return;
  viewSpot_ = spot;
  if (store) store->OnListViewMoved();
}

std::vector<TreeNodeId> CPowerLocalListUI::RowsNearView(std::size_t limit) const {
  std::vector<TreeNodeId> rows;
  const int first = GetFirstShownIndex();
  if (first < 0 || GetShownCount() <= 0) return rows;
  for (std::size_t index : RowIndicesNearView(static_cast<std::size_t>(first),
                                              static_cast<std::size_t>(GetShownCount()), GetRowCount(), limit)) {
    rows.push_back(GetRowNode(index));
  }
  return rows;
}

void CPowerLocalListUI::RevealRow(TreeNodeId id) {
  CheckUiThread();
  if (revealRow_ != 0 || !HasNode(id)) return;
  revealRow_ = id;
  NeedUpdate();
}

bool CPowerLocalListUI::IsRowWhollyInView(TreeNodeId id) const {
  const DuiLib::CControlUI* row = GetNodeRowControl(id);
  if (!row || !row->IsVisible()) return false;
  const RECT rc = row->GetPos();
  const RECT inset = GetInset();
  return rc.top >= m_rcItem.top + inset.top && rc.bottom <= m_rcItem.bottom - inset.bottom;
}

void CPowerLocalListUI::RevealPendingRow() {
  TreeNodeId id = std::exchange(revealRow_, 0);
  // A row inside a closed folder is shown by its folder's row.
  while (id != 0 && HasNode(id) && GetRowIndex(id) < 0) id = GetParentNode(id);
  if (id == 0 || !HasNode(id) || IsRowWhollyInView(id)) return;
  CTreeListUI::EnsureNodeVisible(id);
}

void CPowerLocalListUI::EnsureNodeVisible(TreeNodeId id) {
  FlushRows();
  CTreeListUI::EnsureNodeVisible(id);
}

DuiLib::CControlUI* CPowerLocalListUI::CreateControl(const wchar_t* pstrClass) {
  if (!pstrClass) return nullptr;
  const std::wstring_view name(pstrClass);
  if (name == L"FileFolderItem") return new CFileFolderItem(this);
  if (name == L"FileItem") return new CFileItem(this);
  if (name == L"LabelExInLocal") return new CLabelExInLocal(this);
  return nullptr;
}

// ---------------------------------------------------------------- messages

LRESULT CPowerLocalListUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  if (uMsg == WM_DROPFILES) {
    OnDropFiles(reinterpret_cast<HDROP>(wParam));
    bHandled = true;
  } else if (uMsg == UM_LIST_MENU_COMMAND) {
    OnMenuCommand(static_cast<int>(wParam));
    bHandled = true;
  } else if (IsUndoKey(uMsg, wParam) && UndoRemoval()) {
    bHandled = true;
    return 0;
  }
  // WM_KEYUP: the view keeps no keyboard state.
  bool tree_handled = false;
  const LRESULT result = CTreeListUI::MessageHandler(uMsg, wParam, lParam, tree_handled);
  bHandled = bHandled || tree_handled;
  return result;
}

void CPowerLocalListUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != DuiLib::kNotifyItemClick) return;
  const HWND window = MainWindow();
  if (window) ::PostMessageW(window, UM_LIST_MENU_COMMAND, static_cast<WPARAM>(msg.lParam), 0);
}


HWND CPowerLocalListUI::MainWindow() const {
  DuiLib::CPaintManagerUI* manager = GetOwnerManager();
  return manager ? manager->GetPaintWindow() : nullptr;
}

// ---------------------------------------------------------------- rows from the library

void CPowerLocalListUI::InsertFolderRow(CVideoFolder* folder) {
  CheckUiThread();
  if (!folder) return;
  placement_.PlaceFolderRow(folder);
  RefreshRows();
  UpdateFileCount();
}

void CPowerLocalListUI::InsertVideos(const VideoList& videos) {
  CheckUiThread();
  if (!store || videos.empty() || !videos.front()) return;
  IVideo* video = videos.front().get();
  const FolderList& folders = store->Folders();
  if (!video->GetHasFolder()) {
    InsertVideoNoFolder(folders.empty() ? GetFirstTopNode() : folders.back()->GetNodeId(), video);
    return;
  }
  // The folder's row by its path, without a walk over the folders.
  if (const TreeNodeId row = placement_.FolderRowOf(folders, AsVideo(video)->FolderPathRef())) {
    InsertVideoHasFolder(row, video);
    return;
  }
  // A video whose folder has no row gets none: it leaves the library again.
  store->DeleteVideo(video);
}

void CPowerLocalListUI::InsertVideoNoFolder(TreeNodeId, IVideo* video) {
  CheckUiThread();
  if (!video) return;
  // Loose videos go to the end of the top level (the placement finds it
  // without walking from the start).
  placement_.PlaceLooseVideoRow(video);
  RefreshRows();
  UpdateFileCount();
}

void CPowerLocalListUI::InsertVideoHasFolder(TreeNodeId folder, IVideo* video) {
  CheckUiThread();
  if (!video) return;
  placement_.PlaceFolderVideoRow(folder, video);
  RefreshRows();
  UpdateFileCount();
  // The folder's count text changed.
  if (CFileFolderItem* row = FolderRowOf(folder)) RefreshFolderRow(row, folder);
}

void CPowerLocalListUI::ReorderRows() {
  CheckUiThread();
  if (!store) return;
  // The rows take the sorted order of the store's lists, loose videos
  // included (right after the last folder).
  placement_.Reorder(store->Folders(), store->LooseVideos());
  RefreshRows();
}

// ---------------------------------------------------------------- repainting

CFileItem* CPowerLocalListUI::FileRowOf(TreeNodeId id) const {
  if (!IsVideoRow(id)) return nullptr;
  return dynamic_cast<CFileItem*>(GetNodeRowControl(id));
}

CFileFolderItem* CPowerLocalListUI::FolderRowOf(TreeNodeId id) const {
  if (!IsFolderRow(id)) return nullptr;
  return dynamic_cast<CFileFolderItem*>(GetNodeRowControl(id));
}

void CPowerLocalListUI::RefreshFileRow(CFileItem* row, TreeNodeId id) {
  if (!row || !row->ownerList) return;
  CAutoRefPtr<IVideo> video(static_cast<CVideo*>(GetNodeData(id)));
  if (!video) return;
  const bool is_current = store && store->GetCurrentVideo().get() == video.get();
  row->Repaint(*video, IsNodeSelected(id), is_current, CTreeListUI::GetParentNode(id) != 0);
}

void CPowerLocalListUI::RefreshFolderRow(CFileFolderItem* row, TreeNodeId id) {
  if (!row) return;
  CAutoRefPtr<CVideoFolder> folder(row->ownerList ? static_cast<CVideoFolder*>(GetNodeData(id)) : nullptr);
  row->Repaint(folder.get());
}

void CPowerLocalListUI::RefreshRow(TreeNodeId id) {
  CheckUiThread();
  if (CFileItem* row = FileRowOf(id)) {
    RefreshFileRow(row, id);
  } else if (CFileFolderItem* folder = FolderRowOf(id)) {
    RefreshFolderRow(folder, id);
  }
}

void CPowerLocalListUI::ApplyLook(CFileItem* row, TreeNodeId id, const locallist::RowLook& look) {
  if (look.background) row->SetBkColor(*look.background);
  if (look.play_status) row->playStatus = *look.play_status;
  if (look.row_state) row->rowState = *look.row_state;
  RefreshFileRow(row, id);
}

void CPowerLocalListUI::ApplyLook(CFileFolderItem* row, TreeNodeId id, const locallist::RowLook& look) {
  if (look.background) row->SetBkColor(*look.background);
  if (look.row_state) row->rowState = *look.row_state;
  RefreshFolderRow(row, id);
}

void CPowerLocalListUI::OnRowChanged(TreeNodeId id, RowEvent event) {
  CheckUiThread();
  if (CFileItem* row = FileRowOf(id)) {
    auto* video = static_cast<CVideo*>(GetNodeData(id));
    ApplyLook(row, id, locallist::VideoRowLookFor(event, video ? video->GetPlayState() : PlayStateRequested));
  } else if (CFileFolderItem* folder = FolderRowOf(id)) {
    ApplyLook(folder, id, locallist::FolderRowLookFor(event));
  }
}

void CPowerLocalListUI::ShowPlayState(TreeNodeId id) {
  if (GetNodeData(id)) OnRowChanged(id, RowEvent::kPlayStateChanged);
}

void CPowerLocalListUI::FillRow(TreeNodeId id) {
  if (IsVideoRow(id)) {
    ShowPlayState(id);
  } else if (CFileFolderItem* folder = FolderRowOf(id)) {
    folder->rowState = IsNodeShownOpen(id) ? locallist::RowFolderExpanded : locallist::RowFolderCollapsed;
    RefreshFolderRow(folder, id);
    OnNodeExpandChanged(id, 0, false, 0);
  }
  RefreshRow(id);
}

void CPowerLocalListUI::OnRowAttached(TreeNodeId id, int, DuiLib::CControlUI*) {
  CheckUiThread();
  FillRow(id);
}

void CPowerLocalListUI::OnRowShownChanged(bool changed, TreeNodeId id, bool shown) {
  CheckUiThread();
  if (!changed || !shown) return;
  if (IsVideoRow(id)) {
    ShowPlayState(id);
    RefreshRow(id);
  } else if (IsFolderRow(id)) {
    OnNodeExpandChanged(id, 0, false, 0);
    if (CFileFolderItem* folder = FolderRowOf(id)) RefreshFolderRow(folder, id);
  }
}

// ---------------------------------------------------------------- folders

void CPowerLocalListUI::OnNodeExpandChanged(TreeNodeId id, int, bool, int) {
  CheckUiThread();
  ShowFolderOpenState(id);
  if (!IsNodeExpanded(id) && id == collapsing_) {
    collapsing_ = 0;
    // A folder closed on its way out of a delete: DeleteRows sets the selection.
    if (!deletingRows_) DeselectHiddenVideos(id);
  }
  if (store && GetLastExpandedNode() != 0) store->SaveListSettings();
}

void CPowerLocalListUI::ShowFolderOpenState(TreeNodeId id) {
  // A narrowed list shows a folder open when it lists its videos.
  const bool expanded = IsNodeShownOpen(id);
  DuiLib::CControlUI* expand = FindNodeSubControl(id, L"Expand");
  DuiLib::CControlUI* collapse = FindNodeSubControl(id, L"Collapse");
  if (expand && collapse) {
    expand->SetVisible(!expanded);
    collapse->SetVisible(expanded);
  }
  if (CFileFolderItem* folder = FolderRowOf(id)) {
    folder->rowState = expanded ? locallist::RowFolderExpanded : locallist::RowFolderCollapsed;
    RefreshFolderRow(folder, id);
  }
}

bool CPowerLocalListUI::OnRowNotify(DuiLib::TNotifyUI* msg) {
  if (!msg || !msg->pSender || msg->sType != DuiLib::kNotifyClick) return false;
  const TreeNodeId id = GetNodeIdOfControl(msg->pSender);
  const std::wstring& name = msg->pSender->GetName();
  // A narrowed list keeps its folders shown open.
  if (HasRowFilter() && (DuiLib::EqualsNoCase(name, L"Expand") || DuiLib::EqualsNoCase(name, L"Collapse"))) {
    return true;
  }
  if (DuiLib::EqualsNoCase(name, L"Expand")) {
    if (!IsNodeExpanded(id)) CTreeListUI::ExpandNode(id, 1);
    return true;
  }
  if (DuiLib::EqualsNoCase(name, L"Collapse")) {
    if (IsNodeExpanded(id)) CollapseNode(id, true, 1);
    return false;
  }
  return false;
}

void CPowerLocalListUI::OnNodeCollapsing(TreeNodeId id, bool refresh, int flag, int collapsing, int reserved) {
  collapsing_ = id;
  CTreeListUI::OnNodeCollapsing(id, refresh, flag, collapsing, reserved);
}

void CPowerLocalListUI::DeselectHiddenVideos(TreeNodeId folder) {
  // Rows out of sight leave the selection, so that a delete never takes
  // what the user cannot see.
  bool hidden = GetFocusedNode() != 0 && CTreeListUI::GetParentNode(GetFocusedNode()) == folder;
  for (TreeNodeId child = GetFirstChildNode(folder); child && !hidden; child = GetNextSiblingNode(child)) {
    hidden = IsNodeSelected(child);
  }
  if (!hidden) return;
  rowsStale = true;
  FlushRows();
  KeepSelectionListed(folder);
}

void CPowerLocalListUI::ToggleFolder(TreeNodeId id) {
  // A narrowed list shows its folders open; their own state waits for the end of the find.
  if (HasRowFilter()) return;
  if (IsNodeExpanded(id)) {
    CollapseNode(id, true, 1);
  } else {
    CTreeListUI::ExpandNode(id, 1);
  }
}

// ---------------------------------------------------------------- input on rows

void CPowerLocalListUI::SelectRow(TreeNodeId node, WORD key_state) {
  FlushRows();
  if ((key_state & MK_SHIFT) && node != 0) {
    ExtendSelectionTo(node);
  } else if ((key_state & MK_CONTROL) && node != 0) {
    ToggleNodeSelection(node);
  } else {
    SetSelectedNode(node);
  }
  if (node != 0 && IsNodeSelected(node)) OnRowChanged(node, RowEvent::kSelected);
}

void CPowerLocalListUI::SelectRowForMenu(TreeNodeId node) {
  // A right click on a selected row keeps the selection: the menu's
  // commands act on all of it.
  if (node != 0 && IsNodeSelected(node)) return;
  SetSelectedNode(node);
}

void CPowerLocalListUI::OnSelectionChanged(const DuiLib::SelectionChange& change) {
  for (const TreeNodeId id : change.removed) {
    if (GetNodeRowControl(id)) OnRowChanged(id, RowEvent::kDeselected);
  }
  for (const TreeNodeId id : change.added) {
    if (GetNodeRowControl(id)) OnRowChanged(id, RowEvent::kSelected);
  }
  CTreeListUI::OnSelectionChanged(change);
  // The focus ring moves with the focus.
  if (change.FocusChanged()) Invalidate();
}

TreeNodeId CPowerLocalListUI::PrimarySelectedNode() const {
  if (const TreeNodeId focused = GetSelectedNode(); focused != 0 && HasNode(focused)) return focused;
  const std::vector<TreeNodeId> selected = GetSelectedNodes();
  return selected.empty() ? 0 : selected.front();
}

void CPowerLocalListUI::OnRowEvent(DuiLib::TEventUI& event) {
  CheckUiThread();
  const TreeNodeId node = event.pSender ? static_cast<TreeNodeId>(event.pSender->GetInt64Data()) : 0;
  switch (event.Type) {
    case DuiLib::kEventButtonDown:
      SelectRow(node, event.wKeyState);
      Invalidate();
      break;
    case DuiLib::kEventButtonUp:
      // A Shift or Ctrl click selects; it leaves the folder as it is.
      if (IsFolderRow(node) && !(event.wKeyState & (MK_SHIFT | MK_CONTROL))) ToggleFolder(node);
      break;
    case DuiLib::kEventRButtonDown:
      SelectRowForMenu(node);
      break;
    case DuiLib::kEventRButtonUp:
      ShowRowMenu(event.ptMouse);
      break;
    case DuiLib::kEventDblClick:
      if (store && node != 0 && IsVideoRow(node)) store->PlayVideo(static_cast<CVideo*>(GetNodeData(node)));
      break;
    case DuiLib::kEventScrollWheel:
      OnScrollWheel(LOWORD(event.wParam), static_cast<short>(HIWORD(event.wParam)), event.ptMouse.x,
                    event.ptMouse.y);
      break;
    case DuiLib::kEventTimer:
      if (event.wParam == CLEAR_LIST_TIMER && GetOwnerManager()) {
        GetOwnerManager()->KillTimer(this, CLEAR_LIST_TIMER);
        ConfirmClearList();
      }
      break;
    default:
      break;
  }
  CTreeListUI::OnRowEvent(event);
}

bool CPowerLocalListUI::OnScrollWheel(WORD keys, short delta, int x, int y) {
  CTreeListUI::OnScrollWheel(keys, delta, x, y);
  return true;
}

void CPowerLocalListUI::RestoreAfterHover(TreeNodeId node) {
  if (CFileItem* row = FileRowOf(node)) {
    row->rowState = row->playStatus == locallist::PlayStatusPlaying ? locallist::RowPlaying : locallist::RowNormal;
    RefreshFileRow(row, node);
  } else if (CFileFolderItem* folder = FolderRowOf(node)) {
    RefreshFolderRow(folder, node);
  }
}

void CPowerLocalListUI::OnHotNodeChanged(TreeNodeId old_node, TreeNodeId new_node) {
  CheckUiThread();
  if (new_node == 0 && hotRow != 0) RestoreAfterHover(hotRow);
  hotRow = new_node;
  if (CFileItem* row = FileRowOf(new_node)) {
    row->rowState = locallist::RowHovered;
    RefreshFileRow(row, new_node);
  } else if (CFileFolderItem* folder = FolderRowOf(new_node)) {
    RefreshFolderRow(folder, new_node);
  }
  if (old_node != new_node) RestoreAfterHover(old_node);
}

// ---------------------------------------------------------------- playing, deleting

bool CPowerLocalListUI::PlayVideoByPath(const std::wstring& path) {
  CheckUiThread();
  if (!store) return false;
  for (TreeNodeId node = GetFirstTopNode(); node; node = GetNextSiblingNode(node)) {
    if (!IsVideoRow(node)) continue;
    auto* video = static_cast<CVideo*>(GetNodeData(node));
    if (video && video->PathRef() == path) {
      store->PlayVideo(video);
      return true;
    }
  }
  return false;
}

void CPowerLocalListUI::DeleteRow(TreeNodeId id, bool refresh) {
  CheckUiThread();
  if (!HasNode(id)) return;
  const int type = GetNodeDataTypeInt(id);
  if (type == LIST_NODE_VIDEO) {
    CAutoRefPtr<IVideo> video(static_cast<CVideo*>(GetNodeData(id)));
    if (CFileItem* row = FileRowOf(id)) row->ReleaseTemplate();
    if (store) store->DeleteVideo(video.get());
    // The selection goes to the next video the user sees (a delete of
    // several rows sets it once, after every row went).
    if (!deletingRows_) {
      TreeNodeId next = GetNextSiblingNode(id);
      while (next && !IsListedByFind(next)) next = GetNextSiblingNode(next);
      if (IsVideoRow(next)) {
        OnRowChanged(next, RowEvent::kSelected);
        SetSelectedNode(next);
      } else if (GetSelectedNode() == id) {
        SetSelectedNode(0);
      }
    }
    const TreeNodeId parent = CTreeListUI::GetParentNode(id);
    RemoveNode(id);
    if (CFileFolderItem* folder_row = FolderRowOf(parent)) RefreshFolderRow(folder_row, parent);
    if (refresh) RefreshRows();
    if (PlayingNode == id) PlayingNode = 0;
    UpdateFileCount();
    if (video && video->GetHasFolder() && IsFolderRow(parent)) {
      auto* folder = static_cast<CVideoFolder*>(GetNodeData(parent));
      if (folder && folder->Videos().empty()) DeleteRow(folder->GetNodeId(), true);
    }
  } else if (type == LIST_NODE_FOLDER) {
    CAutoRefPtr<CVideoFolder> folder(static_cast<CVideoFolder*>(GetNodeData(id)));
    if (store) store->DeleteFolder(folder.get());
    if (CFileFolderItem* row = FolderRowOf(id)) row->ReleaseTemplate();
    if (!deletingRows_ && GetSelectedNode() == id) SetSelectedNode(0);
    if (PlayingNode && CTreeListUI::GetParentNode(PlayingNode) == id) PlayingNode = 0;
    if (IsNodeExpanded(id)) {
      // Listed rows ask for a repaint each as they go; closed first, the
      // folder's videos are no longer listed when they go.
      CollapseNode(id, false, 1);
      FlushRows();
    }
    RemoveNode(id);
    if (refresh) RefreshRows();
    UpdateFileCount();
  }
}

void CPowerLocalListUI::DeleteSelected() {
  CheckUiThread();
  FlushRows();
  std::vector<TreeNodeId> rows;
  for (const TreeNodeId id : GetSelectedNodes()) {
    // While finding, a folder row stands for the videos it lists.
    if (finding_ && IsFolderRow(id) && !findText_.Empty()) {
      AppendListedVideosOf(id, rows);
    } else {
      rows.push_back(id);
    }
  }
  DeleteRows(rows);
}

void CPowerLocalListUI::DeleteRows(const std::vector<TreeNodeId>& rows) {
  CheckUiThread();
  FlushRows();
  std::unordered_set<TreeNodeId> going;
  int last = -1;
  std::wstring name;  // the notice names a single row
  for (const TreeNodeId id : rows) {
    if (!HasNode(id)) continue;
    going.insert(id);
    last = std::max(last, GetRowIndex(id));
    name = RowNameForNotice(id);
  }
  if (going.empty()) return;
  // Which rows may take the selection, tried once the rows went: a folder
  // may go with its last video, a video with its folder.
  std::vector<TreeNodeId> candidates;
  if (last >= 0) {
    const auto fate = [&](std::size_t index) {
      const TreeNodeId node = GetRowNode(index);
      if (going.count(node) || going.count(CTreeListUI::GetParentNode(node))) return DuiLib::RowFate::kGoes;
      return IsFolderRow(node) ? DuiLib::RowFate::kMayGo : DuiLib::RowFate::kStays;
    };
    for (const std::size_t index :
         DuiLib::SelectionCandidatesAfterDelete(GetRowCount(), static_cast<std::size_t>(last), fate)) {
      candidates.push_back(GetRowNode(index));
    }
  }
  std::size_t top_rows = 0;
  for (const TreeNodeId id : going) top_rows += CTreeListUI::GetParentNode(id) == 0 ? 1 : 0;
  deletingRows_ = true;
  // Every top row (select all, then delete) is a clear of the library.
  if (top_rows != GetChildCount(0) || !ClearAllAtOnce()) {
    // One removal, so one undo. A row may have gone with one before it (a
    // folder's last video takes its folder along).
    const RemovalBatch removal(store);
    for (const TreeNodeId id : rows) {
      if (HasNode(id)) DeleteRow(id, false);
    }
  }
  deletingRows_ = false;
  RefreshRows();
  TreeNodeId next = 0;
  for (const TreeNodeId candidate : candidates) {
    if (HasNode(candidate)) {
      next = candidate;
      break;
    }
  }
  SetSelectedNode(next);
  if (next != 0) EnsureNodeVisible(next);
  Invalidate();
  if (store && store->CanUndoRemoval()) OfferUndo(locallist::DeletedNotice(going.size(), name));
}

bool CPowerLocalListUI::ClearAllAtOnce() {
  if (!store) return false;
  // Deleting an open folder's row closes it first, which saves the list
  // settings naming it: saved here the same way, before it goes.
  bool folder_open = false;
  for (const auto& folder : store->Folders()) {
    folder_open = folder_open || (HasNode(folder->GetNodeId()) && IsNodeExpanded(folder->GetNodeId()));
  }
  if (folder_open && GetLastExpandedNode() != 0) store->SaveListSettings();
  const bool playing_row = HasNode(PlayingNode);
  if (!store->ClearAtOnce()) return false;
  store->KeepWithRemoval(std::shared_ptr<DuiLib::CTreeListNodes::DetachedNodes>(RemoveAllNodesAtOnce()));
  if (playing_row) PlayingNode = 0;
  collapsing_ = 0;
  UpdateFileCount();
  return true;
}

bool CPowerLocalListUI::ClearAll() {
  CheckUiThread();
  // The empty view first: a hidden list asks for no repaint of each row it
  // lets go, which for thousands of rows is most of the time a clear takes.
  ShowEmptyView();
  deletingRows_ = true;  // no row is left to pass the selection to
  if (ClearAllAtOnce()) {
    deletingRows_ = false;
    SetSelectedNode(0);
    RefreshRows();
    if (store->CanUndoRemoval()) OfferUndo(locallist::kClearedNotice);
    return true;
  }
  {
    const RemovalBatch removal(store);
    TreeNodeId node = GetFirstTopNode();
    while (node) {
      const TreeNodeId next = GetNextSiblingNode(node);
      DeleteRow(node, false);
      node = next;
    }
    // Entries filed without a row of their own (a path another row shows) go
    // too, in the same removal: left in the file, the next start would list them.
    if (store) {
      const VideoList left = store->AllVideos();
      for (const auto& video : left) store->DeleteVideo(video.get());
    }
  }
  deletingRows_ = false;
  SetSelectedNode(0);
  RefreshRows();
  if (store && store->CanUndoRemoval()) OfferUndo(locallist::kClearedNotice);
  return false;
}

// ---------------------------------------------------------------- the panel's parts

void CPowerLocalListUI::ShowList() {
  if (CLocalPanel* panel = GetLocalPanel()) {
    if (DuiLib::CControlUI* empty = panel->EmptyView()) empty->SetVisible(false);
  }
  SetVisible(true);
}

void CPowerLocalListUI::ShowEmptyView() {
  if (CLocalPanel* panel = GetLocalPanel()) {
    if (DuiLib::CControlUI* empty = panel->EmptyView()) empty->SetVisible(true);
  }
  SetVisible(false);
}

void CPowerLocalListUI::ShowNotice(const std::wstring& text) {
  if (CLocalPanel* panel = GetLocalPanel()) panel->ShowNotice(text);
}

void CPowerLocalListUI::SetPlayMode(int mode) {
  CheckUiThread();
  playMode = mode;
  UpdatePlayModeButton();
}

void CPowerLocalListUI::UpdatePlayModeButton() {
  if (CLocalPanel* panel = GetLocalPanel()) panel->ShowPlayMode(playMode);
}

void CPowerLocalListUI::UpdateFileCount() {
  CLocalPanel* panel = GetLocalPanel();
  if (!store || !panel || countStale) return;
  // Measuring the count's text for every one of thousands of filed entries
  // would cost more than filing them; the panel shows it at its next layout.
  countStale = true;
  panel->NeedUpdate();
}

void CPowerLocalListUI::FlushFileCount() {
  if (!countStale) return;
  countStale = false;
  CLocalPanel* panel = GetLocalPanel();
  if (!store || !panel) return;
  // Counted without settling the deleted entries.
  panel->ShowCount(static_cast<int>(store->VideoCount()), store->VideoCount() == 0 && store->Folders().empty());
}

void CPowerLocalListUI::OnDropFiles(HDROP drop) {
  CheckUiThread();
  if (!drop) return;
  const DuiLib::TDroppedFiles dropped = DuiLib::TakeDroppedFiles(drop);
  OnFilesDropped(dropped.aPaths, dropped.ptDrop);
}

void CPowerLocalListUI::OnFilesDropped(const std::vector<std::wstring>& paths, POINT pt) {
  CheckUiThread();
  // Inside or outside by where the files were dropped (the drop's own
  // point, in the main window's client area).
  const bool inside = IsVisible() && DuiLib::RectContains(GetPos(), pt);
  if (!store) return;
  AddInTurn(locallist::DroppedPathsRequest(paths, inside));
}

