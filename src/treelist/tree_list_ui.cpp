// CTreeListUI: construction, the flat row list, live rows and lookups.
// Layout and scrolling are in tree_list_layout.cpp, input in
// tree_list_input.cpp.

#include "treelist/tree_list_ui.h"

#include <algorithm>
#include <utility>

#include "base/check_ui_thread.h"
#include "duilib/paint_manager.h"
#include "treelist/row_controls.h"

namespace DuiLib {

using base::CheckUiThread;

CTreeListUI::CTreeListUI(CPaintManagerUI* owner) : owner_(owner) {
  CheckUiThread();
  // The list has the window before a container adopts it; the container
  // names itself parent when it does.
  SetManager(owner, nullptr, false);
  EnableScrollBar(true, false);
  SetSelectedNode(0);
  hot_node_ = 0;
  if (owner_) owner_->AddMessageFilter(this);
}

CTreeListUI::~CTreeListUI() {
  CheckUiThread();
  if (owner_) owner_->RemoveMessageFilter(this);
  // The child list holds only the shown rows' controls, which their row
  // records own: the container must not delete them.
  m_items.clear();
  shown_nodes_.clear();
  rows_.clear();
  slots_.Clear();
  // Every row is handed back while this view (and its template manager)
  // still exists.
  RemoveAllNodes();
  template_mgr_.reset();
}

std::wstring_view CTreeListUI::GetClass() const { return L"TreeListUI"; }

void* CTreeListUI::GetInterface(std::wstring_view name) {
  if (name == L"TreeList") return this;
  if (name == L"TabStop") return static_cast<CControlUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

CTreeListUITemplateMgr* CTreeListUI::GetTemplateMgr() {
  if (!template_mgr_) template_mgr_ = std::make_unique<CTreeListUITemplateMgr>();
  // The window may learn its DPI after the list was made.
  if (owner_) template_mgr_->SetDpi(owner_->GetDpi());
  return template_mgr_.get();
}

void CTreeListUI::RescaleDpi(int oldDpi, int newDpi) {
  std::vector<CControlUI*> shown_rows;
  shown_rows.swap(m_items);
  CVerticalLayoutUI::RescaleDpi(oldDpi, newDpi);
  m_items.swap(shown_rows);
  GetTemplateMgr()->SetDpi(newDpi);
  // Row heights were measured at the old DPI.
  slots_dirty_ = true;
  RefreshRows();
}

CTreeListUITemplateInfo* CTreeListUI::RowOf(const CTreeListUINode* node) noexcept {
  // Only this view fills a node's row link, always with a row record.
  return node ? static_cast<CTreeListUITemplateInfo*>(node->rowInstance.get()) : nullptr;
}

bool CTreeListUI::IsLaidOut(const CTreeListUINode* node) const noexcept {
  return node && node->rowIndex < rows_.size() && rows_[node->rowIndex] == node;
}

void CTreeListUI::RefreshRows() {
  CheckUiThread();
  RebuildRows();
  NeedUpdate();
}

std::unique_ptr<CTreeListNodes::DetachedNodes> CTreeListUI::RemoveAllNodesAtOnce() {
  CheckUiThread();
  shown_nodes_.clear();
  rows_.clear();
  filtered_.clear();
  slots_.Clear();
  slots_dirty_ = true;
  first_shown_ = -1;
  shown_count_ = 0;
  std::unique_ptr<DetachedNodes> detached = DetachAllNodes();
  NeedUpdate();
  return detached;
}

void CTreeListUI::RebuildRows() {
  CheckUiThread();
  rows_.clear();
  slots_.Clear();
  CTreeListUINode* root = Root();
  if (row_lister_) {
    filtered_.clear();
    filter_matches_ = row_lister_(*root, filtered_);
    for (CTreeListUINode* node : filtered_) ListRow(node);
    filtered_.clear();
  } else {
    filter_matches_ = 0;
    // Depth-first without recursion: a deep tree cannot exhaust the stack.
    CTreeListUINode* node = root->firstChild.get();
    while (node) {
      ListRow(node);
      if (node->expanded && node->firstChild) {
        node = node->firstChild.get();
        continue;
      }
      while (node != root && !node->nextSibling) node = node->parent.get();
      node = node == root ? nullptr : node->nextSibling.get();
    }
  }
  slots_dirty_ = false;
  slots_child_padding_ = m_iChildPadding;
}

void CTreeListUI::ListRow(CTreeListUINode* node) {
  if (!node->prototype && !node->templateName.empty()) {
    node->prototype = GetTemplateMgr()->GetPrototype(node->templateName);
  }
  SIZE size{};
  MeasureRow(node->id, node->prototype, size);
  // Records are written only where something changed: a refresh of a long
  // list that keeps its rows then only reads them.
  if (node->rowSize.cx != size.cx || node->rowSize.cy != size.cy) node->rowSize = size;
  if (node->prototype) {
    if (node->rowIndex != rows_.size()) node->rowIndex = rows_.size();
    rows_.push_back(node);
    AddSlot(node);  // the row's place is worked out in the same walk
  }
}

void CTreeListUI::SetRowLister(RowLister lister) {
  CheckUiThread();
  row_lister_ = std::move(lister);
  if (!row_lister_) {
    filter_matches_ = 0;
    std::vector<CTreeListUINode*>().swap(filtered_);  // a long list's scratch goes with the filter
  }
}

bool CTreeListUI::IsNodeShownOpen(TreeNodeId id) const {
  const CTreeListUINode* node = FindNode(id);
  if (!node) return false;
  if (!row_lister_) return node->expanded;
  // Filtered, a holder lists its listed children: is the first of them listed?
  for (const CTreeListUINode* child = node->firstChild.get(); child; child = child->nextSibling.get()) {
    if (IsLaidOut(child)) return true;
  }
  return false;
}

void CTreeListUI::MeasureRow(TreeNodeId, CControlUI* prototype, SIZE& size) {
  if (prototype) size = prototype->EstimateSize(SIZE{0, 0});
}

void CTreeListUI::RemoveFromRowList(CTreeListUINode* node) {
  if (IsLaidOut(node)) {
    rows_[node->rowIndex] = nullptr;
    slots_dirty_ = true;
    // The empty entry takes no place: the rows below close the gap at the
    // next layout, also before the caller refreshes.
    NeedUpdate();
  }
  auto shown = std::find(shown_nodes_.begin(), shown_nodes_.end(), node);
  if (shown != shown_nodes_.end()) shown_nodes_.erase(shown);
}

void CTreeListUI::AttachRow(TreeNodeId id, CTreeListUITemplateInfo* row) {
  CheckUiThread();
  CTreeListUINode* node = FindNode(id);
  if (!node || !row || RowOf(node) == row) return;
  CAutoRefPtr<CTreeListUITemplateInfo> keep(row);
  CControlUI* root = row->GetControl();
  BindRowControl(id, root);
  if (node->rowInstance) ReleaseRow(node);
  node->rowInstance = row;
  node->templateName = row->m_sName;
  if (m_pManager) {
    m_pManager->InitControls(root, this);
  } else {
    root->SetManager(nullptr, this, false);
  }
  OnRowAttached(id, 0, root);
}

void CTreeListUI::BindRowControl(TreeNodeId id, CControlUI* control) {
  ForEachRowControl(control, [this, id](CControlUI* c) {
    c->SetInt64Data(static_cast<int64_t>(id));
    c->OnSize += [this](void* param) { return OnRowSize(param); };
    c->OnNotify += [this](void* param) { return OnRowNotify(static_cast<TNotifyUI*>(param)); };
    OnRowControlBound(id, c);
  });
}

void CTreeListUI::TakeOutOfChildList(CControlUI* control) {
  // The row record owns the control: it leaves the child list undestroyed.
  auto it = std::find(m_items.begin(), m_items.end(), control);
  if (it != m_items.end()) m_items.erase(it);
}

void CTreeListUI::ReleaseRow(CTreeListUINode* node) {
  CTreeListUITemplateInfo* row = RowOf(node);
  if (!row) return;
  CAutoRefPtr<CTreeListUITemplateInfo> keep(row);
  if (row->GetControl()) TakeOutOfChildList(row->GetControl());
  GetTemplateMgr()->ReleaseInstance(row);
  node->rowInstance = nullptr;
}

void CTreeListUI::ReleaseDescendantRows(CTreeListUINode* node) {
  // Every descendant: the children in view need not be the first ones.
  for (CTreeListUINode* child = node->firstChild.get(); child; child = child->nextSibling.get()) {
    if (child->rowInstance) ReleaseRow(child);
    child->shown = false;
    ReleaseDescendantRows(child);
  }
}

CControlUI* CTreeListUI::GetNodeRowControl(TreeNodeId id) const {
  CTreeListUITemplateInfo* row = RowOf(FindNode(id));
  return row ? row->GetControl() : nullptr;
}

CControlUI* CTreeListUI::FindNodeSubControl(TreeNodeId id, std::wstring_view name) const {
  CControlUI* root = GetNodeRowControl(id);
  if (!root) return nullptr;
  return root->FindControl([name](CControlUI* c) { return !c->GetName().empty() && EqualsNoCase(c->GetName(), name); },
                           kFindAll);
}

TreeNodeId CTreeListUI::GetNodeIdOfControl(CControlUI* control) const {
  CheckUiThread();
  if (!control) return 0;
  const auto id = static_cast<TreeNodeId>(control->GetInt64Data());
  return HasNode(id) ? id : 0;
}

TreeNodeId CTreeListUI::GetRowNode(std::size_t index) const noexcept {
  if (index >= rows_.size() || !rows_[index]) return 0;
  return rows_[index]->id;
}

int CTreeListUI::GetRowIndex(TreeNodeId id) const {
  const CTreeListUINode* node = id ? FindNode(id) : nullptr;
  if (!node || node->rowIndex >= rows_.size() || rows_[node->rowIndex] != node) return -1;
  return static_cast<int>(node->rowIndex);
}

TreeNodeId CTreeListUI::GetFirstShownNode() const {
  CheckUiThread();
  if (first_shown_ < 0 || static_cast<std::size_t>(first_shown_) >= rows_.size()) return 0;
  const CTreeListUINode* node = rows_[static_cast<std::size_t>(first_shown_)];
  return node ? node->id : 0;
}

// Base hooks: the tree list itself does nothing in them.
void CTreeListUI::OnNodeExpandChanged(TreeNodeId, int, bool, int) {}
void CTreeListUI::OnRowShownChanged(bool, TreeNodeId, bool) {}
void CTreeListUI::OnNodeExpanding(TreeNodeId id, int, int, int) { expand_untold_ = id; }
void CTreeListUI::OnNodeCollapsing(TreeNodeId id, bool, int, int, int) { expand_untold_ = id; }
void CTreeListUI::OnRowAttached(TreeNodeId, int, CControlUI*) {}
void CTreeListUI::OnRowControlBound(TreeNodeId, CControlUI*) {}
bool CTreeListUI::OnRowNotify(TNotifyUI*) { return false; }
bool CTreeListUI::OnRowSize(void*) { return false; }
void CTreeListUI::OnHotNodeChanged(TreeNodeId, TreeNodeId) {}
bool CTreeListUI::IsSingleExpand() const { return true; }

}  // namespace DuiLib
