#include "treemodel/tree_list_nodes.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <mutex>
#include <vector>

#include "base/check_ui_thread.h"

namespace DuiLib {

using base::CheckUiThread;

namespace {
// The number a data-type text stands for, when the text is exactly that
// number's decimal form (what SetNodeDataTypeInt writes).
bool CanonicalNumber(const std::wstring& text, int* value) {
  if (text.empty() || text.size() > 11) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long number = std::wcstol(text.c_str(), &end, 10);
  if (errno != 0 || *end != L'\0' || number < INT_MIN || number > INT_MAX) return false;
  if (std::to_wstring(number) != text) return false;
  *value = static_cast<int>(number);
  return true;
}
}  // namespace

TemplateName& TemplateName::operator=(std::wstring_view name) {
  static std::mutex mutex;
  // Node-based: an element's address stays while others are added.
  static std::unordered_set<std::wstring> names;
  if (name.empty()) {
    text_ = nullptr;
    return *this;
  }
  std::lock_guard<std::mutex> hold(mutex);
  text_ = &*names.emplace(name).first;
  return *this;
}

const std::wstring& TemplateName::str() const noexcept {
  static const std::wstring empty;
  return text_ ? *text_ : empty;
}

CTreeListNodes::CTreeListNodes() {
  CheckUiThread();
  root_ = new CTreeListUINode();
}

CTreeListNodes::~CTreeListNodes() { RemoveAllNodes(); }

void CTreeListNodes::RemoveAllNodes() {
  // Links are counted both ways, so the tree is taken apart node by node.
  while (root_->firstChild) {
    CAutoRefPtr<CTreeListUINode> first = root_->firstChild;
    RemoveNodeRecord(first.get());
    if (root_->firstChild == first.get()) break;  // never spin on a node that would not go
  }
  root_->firstChild = nullptr;
  root_->lastChild = nullptr;
  root_->childCount = 0;
}

std::unique_ptr<CTreeListNodes::DetachedNodes> CTreeListNodes::DetachAllNodes() {
  CheckUiThread();
  ++tree_version_;
  auto detached = std::make_unique<DetachedNodes>();
  // Live rows belong to the view: handed back here, on its thread.
  nodes_by_id_.ForEach([this](CTreeListUINode* node) {
    if (node->rowInstance) {
      ReleaseRow(node);
      node->templateName.clear();
    }
    node->rowIndex = static_cast<std::size_t>(-1);
  });
  detached->child_index_.swap(child_index_);
  std::swap(detached->nodes_by_id_, nodes_by_id_);
  std::swap(detached->selection_, selection_);
  // The top nodes keep the root as their parent until they are taken apart.
  root_->firstChild = nullptr;
  root_->lastChild = nullptr;
  root_->childCount = 0;
  return detached;
}

CTreeListNodes::DetachedNodes::~DetachedNodes() {
  nodes_by_id_.ForEach([](CTreeListUINode* node) {
    node->parent = nullptr;
    node->prevSibling = nullptr;
    node->nextSibling = nullptr;
    node->firstChild = nullptr;
    node->lastChild = nullptr;
  });
  // The child index holds the last reference of each record.
  child_index_.clear();
}

std::size_t CTreeListNodes::GetChildCount(TreeNodeId id) const {
  const CTreeListUINode* node = NodeOrRoot(id);
  return node ? node->childCount : 0;
}

std::uint32_t CTreeListNodes::AllocateSerial() {
  if (serial_counter_ == 0) ++serial_counter_;
  return serial_counter_++;
}

CTreeListUINode* CTreeListNodes::NodeOrRoot(TreeNodeId id) const {
  return id == 0 ? root_.get() : FindNode(id);
}

void CTreeListNodes::ReserveNodes(TreeNodeId parentId, std::size_t count) {
  CTreeListUINode* parent = NodeOrRoot(parentId);
  if (!parent || count == 0) return;
  nodes_by_id_.Reserve(nodes_by_id_.size() + count);
  ChildMap& children = child_index_[parent->id];
  children.Reserve(children.size() + count);
}

TreeNodeId CTreeListNodes::InsertNode(const wchar_t* key, const wchar_t* templateName,
                                      IRefObject* data, TreeNodeId parentId,
                                      TreeNodeId afterId) {
  CTreeListUINode* node = InsertRecord(templateName, data, parentId, afterId);
  if (!node) return 0;
  node->keyText.Set(key ? std::wstring_view(key) : std::wstring_view());
  return node->id;
}

TreeNodeId CTreeListNodes::InsertNodeKeyedByData(const INodeKeySource* key, const wchar_t* templateName,
                                                 IRefObject* data, TreeNodeId parentId, TreeNodeId afterId) {
  // A key source without the data to keep it alive would be read after it went.
  if (key && !data) return 0;
  CTreeListUINode* node = InsertRecord(templateName, data, parentId, afterId);
  if (!node) return 0;
  node->keyText.ReadFrom(key);
  return node->id;
}

CTreeListUINode* CTreeListNodes::InsertRecord(const wchar_t* templateName, IRefObject* data, TreeNodeId parentId,
                                              TreeNodeId afterId) {
  CheckUiThread();
  if (parentId != 0 && !HasNode(parentId)) return nullptr;
  if (afterId != 0 && !HasNode(afterId)) return nullptr;
  CTreeListUINode* parent = NodeOrRoot(parentId);
  CTreeListUINode* after = afterId ? FindNode(afterId) : nullptr;

  CAutoRefPtr<CTreeListUINode> node(new CTreeListUINode());
  // Unique among the live nodes: once the serials wrap (after four billion
  // insertions) one still in use is passed over.
  do {
    node->id = (static_cast<TreeNodeId>(AllocateSerial()) << 32) |
               static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(node.get()));
  } while (FindNode(node->id) != nullptr);
  node->data = data;
  node->parent = parent;
  node->templateName = templateName ? std::wstring_view(templateName) : std::wstring_view();
  if (after) {
    LinkAfter(parent, after, node.get());
  } else {
    LinkFirst(parent, node.get());
  }
  child_index_[parent->id].Insert(node->id, node);
  nodes_by_id_.Insert(node->id, node.get());
  ++tree_version_;
  return node.get();
}

void CTreeListNodes::LinkAfter(CTreeListUINode* parent, CTreeListUINode* after,
                               CTreeListUINode* node) {
  CAutoRefPtr<CTreeListUINode> old_next = after->nextSibling;
  node->nextSibling = old_next;
  if (old_next) old_next->prevSibling = node;
  after->nextSibling = node;
  node->prevSibling = after;
  if (!node->nextSibling) parent->lastChild = node;
  ++parent->childCount;
}

void CTreeListNodes::LinkFirst(CTreeListUINode* parent, CTreeListUINode* node) {
  ++parent->childCount;
  if (!parent->firstChild) {
    parent->firstChild = node;
    parent->lastChild = node;
    return;
  }
  if (!parent->lastChild) parent->lastChild = parent->firstChild;
  parent->firstChild->prevSibling = node;
  node->nextSibling = parent->firstChild;
  parent->firstChild = node;
}

void CTreeListNodes::Unlink(CTreeListUINode* node) {
  CTreeListUINode* parent = node->parent.get();
  CAutoRefPtr<CTreeListUINode> prev = node->prevSibling;
  CAutoRefPtr<CTreeListUINode> next = node->nextSibling;
  const bool on_chain = prev || (parent && parent->firstChild == node);
  if (parent && on_chain && parent->childCount > 0) --parent->childCount;
  if (parent && parent->firstChild == node) parent->firstChild = next;
  if (prev) prev->nextSibling = next;
  if (next) next->prevSibling = prev;
  if (parent && parent->lastChild == node) parent->lastChild = prev;
}

void CTreeListNodes::ReleaseRow(CTreeListUINode* node) { node->rowInstance = nullptr; }

bool CTreeListNodes::RemoveNode(TreeNodeId id) {
  CheckUiThread();
  if (CTreeListUINode* node = FindNode(id)) RemoveNodeRecord(node);
  return true;
}

void CTreeListNodes::RemoveNodeRecord(CTreeListUINode* record) {
  ++tree_version_;
  CAutoRefPtr<CTreeListUINode> node(record);
  const TreeNodeId id = node->id;
  if (id == last_expanded_) {
    const TreeNodeId parent_id = node->parent ? node->parent->id : 0;
    if (parent_id != 0 && IsNodeExpanded(parent_id)) last_expanded_ = parent_id;
  }
  while (node->firstChild) {
    CAutoRefPtr<CTreeListUINode> child = node->firstChild;
    RemoveNodeRecord(child.get());
    if (node->firstChild == child.get()) break;  // defensive: never spin on a stuck link
  }
  Unlink(node.get());
  if (node->rowInstance) {
    ReleaseRow(node.get());
    node->templateName.clear();
  }
  RemoveFromRowList(node.get());
  // Nodes still filed under this one (moved away, or never linked) go too.
  RemoveSubtree(node.get());
  ForgetNode(node.get());
  selection_.Forget(id);
  node->parent = nullptr;
  node->prevSibling = nullptr;
  node->nextSibling = nullptr;
}

void CTreeListNodes::RemoveSubtree(CTreeListUINode* node) {
  auto it = child_index_.find(node->id);
  if (it == child_index_.end()) return;
  std::vector<CAutoRefPtr<CTreeListUINode>> filed;
  filed.reserve(it->second.size());
  it->second.ForEach([&filed](CTreeListUINode* child) { filed.emplace_back(child); });
  child_index_.erase(it);
  for (auto& child : filed) {
    nodes_by_id_.Erase(child->id, child.get());
    selection_.Forget(child->id);
    RemoveSubtree(child.get());
    if (child->rowInstance) ReleaseRow(child.get());
  }
}

void CTreeListNodes::ForgetNode(CTreeListUINode* node) {
  nodes_by_id_.Erase(node->id, node);
  auto erase_from = [&](std::map<TreeNodeId, ChildMap>::iterator it) {
    it->second.Erase(node->id, node);
    if (it->second.empty()) child_index_.erase(it);
  };
  const TreeNodeId parent_id = node->parent ? node->parent->id : 0;
  auto it = child_index_.find(parent_id);
  auto filed_here = [node](const ChildMap& children) {
    return children.Find(node->id, [node](const CTreeListUINode* n) { return n == node; }) != nullptr;
  };
  if (it != child_index_.end() && filed_here(it->second)) {
    erase_from(it);
    return;
  }
  for (it = child_index_.begin(); it != child_index_.end(); ++it) {
    if (filed_here(it->second)) {
      erase_from(it);
      return;
    }
  }
}

bool CTreeListNodes::HasNode(TreeNodeId id) const { return id != 0 && FindNode(id) != nullptr; }

CTreeListUINode* CTreeListNodes::FindNode(TreeNodeId id) const {
  CheckUiThread();
  // Every node filed in the child index is also here, so a lookup costs one
  // probe however many parents there are.
  return nodes_by_id_.Find(id, [](const CTreeListUINode*) { return true; });
}

bool CTreeListNodes::MoveNode(TreeNodeId afterId, TreeNodeId id) {
  CheckUiThread();
  CAutoRefPtr<CTreeListUINode> node(FindNode(id));
  if (!node || afterId == id) return false;
  CTreeListUINode* old_parent = node->parent.get();
  CTreeListUINode* after = afterId ? FindNode(afterId) : nullptr;
  if (afterId && !after) return false;
  CTreeListUINode* new_parent = after ? after->parent.get() : old_parent;
  if (!old_parent || !new_parent) return false;
  Unlink(node.get());
  node->prevSibling = nullptr;
  node->nextSibling = nullptr;
  node->parent = new_parent;
  ++tree_version_;
  if (after) {
    LinkAfter(new_parent, after, node.get());
  } else {
    LinkFirst(old_parent, node.get());
  }
  return true;
}

TreeNodeId CTreeListNodes::GetParentNode(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->parent ? node->parent->id : 0;
}
TreeNodeId CTreeListNodes::GetFirstChildNode(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->firstChild ? node->firstChild->id : 0;
}
TreeNodeId CTreeListNodes::GetLastChildNode(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->lastChild ? node->lastChild->id : 0;
}
TreeNodeId CTreeListNodes::GetPrevSiblingNode(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->prevSibling ? node->prevSibling->id : 0;
}
TreeNodeId CTreeListNodes::GetNextSiblingNode(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->nextSibling ? node->nextSibling->id : 0;
}
TreeNodeId CTreeListNodes::GetRootNode() const {
  CheckUiThread();
  return 0;
}
TreeNodeId CTreeListNodes::GetFirstTopNode() const {
  CheckUiThread();
  return root_->firstChild ? root_->firstChild->id : 0;
}

TreeNodeId CTreeListNodes::GetLastTopNode() const {
  CheckUiThread();
  return root_->lastChild ? root_->lastChild->id : 0;
}

IRefObject* CTreeListNodes::GetNodeData(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node ? node->data.get() : nullptr;
}

void CTreeListNodes::SetNodeData(TreeNodeId id, IRefObject* data) {
  if (CTreeListUINode* node = FindNode(id)) {
    // The key was the old data's: it stays the node's text after the data goes.
    if (node->keyText.FromData()) node->keyText.Set(std::wstring(node->keyText.view()));
    node->data = data;
    ++tree_version_;
  }
}

void CTreeListNodes::SetNodeDataType(TreeNodeId id, const std::wstring& text) {
  CTreeListUINode* node = FindNode(id);
  if (!node) return;
  int value = 0;
  if (CanonicalNumber(text, &value)) {
    node->dataType = value;
    node->dataTypeText.reset();
  } else {
    node->dataType = 0;
    node->dataTypeText = std::make_unique<std::wstring>(text);
  }
  node->hasDataType = true;
}

void CTreeListNodes::SetNodeDataTypeInt(TreeNodeId id, int value) {
  CTreeListUINode* node = FindNode(id);
  if (!node) return;
  node->dataType = value;
  node->dataTypeText.reset();
  node->hasDataType = true;
}

std::wstring CTreeListNodes::GetNodeDataType(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  if (!node || !node->hasDataType) return {};
  return node->dataTypeText ? *node->dataTypeText : std::to_wstring(node->dataType);
}

int CTreeListNodes::GetNodeDataTypeInt(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  if (!node || !node->hasDataType) return 0;
  if (!node->dataTypeText) return node->dataType;
  return static_cast<int>(std::wcstol(node->dataTypeText->c_str(), nullptr, 10));
}

void CTreeListNodes::ExpandNode(TreeNodeId id, int flag) {
  CTreeListUINode* node = FindNode(id);
  if (!node || node->expanded) return;
  CAutoRefPtr<CTreeListUINode> keep(node);
  OnNodeExpanding(id, 1, flag, 0);
  if (IsSingleExpand()) {
    const TreeNodeId parent_id = node->parent ? node->parent->id : 0;
    TreeNodeId sibling = parent_id ? GetFirstChildNode(parent_id) : GetFirstTopNode();
    while (sibling) {
      const TreeNodeId next = GetNextSiblingNode(sibling);
      if (IsNodeExpanded(sibling)) CollapseNode(sibling, false, flag);
      sibling = next;
    }
  }
  node->expanded = true;
  last_expanded_ = id;
  OnNodeExpandChanged(id, flag, false, 0);
  RefreshRows();
  EnsureNodeVisible(id);
}

void CTreeListNodes::CollapseNode(TreeNodeId id, bool refresh, int flag) {
  CTreeListUINode* node = FindNode(id);
  if (!node || !node->expanded) return;
  CAutoRefPtr<CTreeListUINode> keep(node);
  OnNodeCollapsing(id, refresh, flag, 1, 0);
  if (node->expanded) {
    node->expanded = false;
    ReleaseDescendantRows(node);
    OnNodeExpandChanged(id, flag, true, 0);
  }
  if (refresh) {
    RefreshRows();
    EnsureNodeVisible(id);
  }
}

bool CTreeListNodes::IsNodeExpanded(TreeNodeId id) const {
  CTreeListUINode* node = FindNode(id);
  return node && node->expanded;
}

TreeNodeId CTreeListNodes::GetLastExpandedNode() const {
  CheckUiThread();
  return last_expanded_;
}

void CTreeListNodes::SetSelectedNode(TreeNodeId id) {
  CheckUiThread();
  selection_.SelectOnly(id);
}

TreeNodeId CTreeListNodes::GetSelectedNode() const {
  CheckUiThread();
  const TreeNodeId focus = selection_.Focus();
  return selection_.IsSelected(focus) ? focus : 0;
}

TreeNodeId CTreeListNodes::GetFocusedNode() const {
  CheckUiThread();
  return selection_.Focus();
}

bool CTreeListNodes::IsNodeSelected(TreeNodeId id) const { return selection_.IsSelected(id); }

}  // namespace DuiLib
