#pragma once
// The node model of the tree list: node records addressed by 64-bit ids,
// insertion, removal, reordering, navigation, per-node data and data type,
// and the expand state with the single-expand rule. It needs no window; the
// tree list control builds its view on it through the virtual hooks below.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/flat_hash_index.h"
#include "treemodel/ref_object.h"
#include "treemodel/row_selection.h"

namespace DuiLib {

// Serial number in the upper 32 bits, a value fixed for the node's life in the
// lower 32 bits; 0 is the invisible root.
using TreeNodeId = std::uint64_t;

class CControlUI;  // the view's control type; the model only stores pointers

// A row template's name. A list has a few templates and may have a million
// rows: each distinct name is kept once for the process (names come from the
// skin, so the set stays small) and a node holds a pointer to it.
class TemplateName {
 public:
  TemplateName() noexcept = default;
  TemplateName& operator=(std::wstring_view name);
  bool empty() const noexcept { return text_ == nullptr || text_->empty(); }
  void clear() noexcept { text_ = nullptr; }
  const std::wstring& str() const noexcept;
  operator const std::wstring&() const noexcept { return str(); }  // NOLINT: reads as the text

 private:
  const std::wstring* text_ = nullptr;
};

// Data that names its own node: the node's key is read from it instead of
// being copied (a million rows would otherwise hold a second copy of every
// name).
class INodeKeySource {
 public:
  virtual std::wstring_view NodeKey() const noexcept = 0;

 protected:
  ~INodeKeySource() = default;
};

// A node's key text: a copy of its own, or read from the node's data while
// that data is the node's.
class NodeKeyText {
 public:
  NodeKeyText() noexcept = default;
  void Set(std::wstring_view text) {
    own_ = text.empty() ? nullptr : std::make_unique<const std::wstring>(text);
    source_ = nullptr;
  }
  void ReadFrom(const INodeKeySource* source) noexcept {
    own_.reset();
    source_ = source;
  }
  bool FromData() const noexcept { return source_ != nullptr; }
  std::wstring_view view() const noexcept {
    if (source_) return source_->NodeKey();
    return own_ ? std::wstring_view(*own_) : std::wstring_view();
  }
  std::wstring str() const { return std::wstring(view()); }
  operator std::wstring_view() const noexcept { return view(); }  // NOLINT: reads as the text
  bool empty() const noexcept { return view().empty(); }

 private:
  std::unique_ptr<const std::wstring> own_;
  const INodeKeySource* source_ = nullptr;
};

class CTreeListUINode : public IRefObjectImpl<IRefObject> {
 public:
  // The node's data type as a number (SetNodeDataTypeInt); any other text
  // is kept in dataTypeText instead. Placed first: it fills the padding after
  // the reference count.
  int dataType = 0;
  bool hasDataType = false;
  // Set only while SetChildOrder checks the ids it was given; kept beside
  // the links, which the same pass reads.
  bool listedForOrder = false;
  bool expanded = false;
  bool shown = false;
  TreeNodeId id = 0;
  CAutoRefPtr<CTreeListUINode> parent;
  CAutoRefPtr<CTreeListUINode> prevSibling;
  CAutoRefPtr<CTreeListUINode> nextSibling;
  CAutoRefPtr<CTreeListUINode> firstChild;
  CAutoRefPtr<CTreeListUINode> lastChild;
  std::size_t childCount = 0;  // the children on the firstChild..lastChild chain
  TemplateName templateName;
  CAutoRefPtr<IRefObject> rowInstance;  // the live row, owned by the view
  RECT rowRect{};
  CControlUI* prototype = nullptr;
  SIZE rowSize{};
  CAutoRefPtr<IRefObject> data;
  std::unique_ptr<std::wstring> dataTypeText;
  NodeKeyText keyText;
  // Position in the view's flat row list while the node is listed there; the
  // view checks it against the list, so a stale value is harmless.
  std::size_t rowIndex = static_cast<std::size_t>(-1);
};

class CTreeListNodes {
 public:
  CTreeListNodes();
  virtual ~CTreeListNodes();
  CTreeListNodes(const CTreeListNodes&) = delete;
  CTreeListNodes& operator=(const CTreeListNodes&) = delete;

  TreeNodeId InsertNode(const wchar_t* key, const wchar_t* templateName, IRefObject* data,
                        TreeNodeId parentId, TreeNodeId afterId);
  // The same, keyed by the data itself: `key` is the data's own key source,
  // read for as long as the data is the node's (its text is copied when the
  // data is replaced).
  TreeNodeId InsertNodeKeyedByData(const INodeKeySource* key, const wchar_t* templateName, IRefObject* data,
                                   TreeNodeId parentId, TreeNodeId afterId);
  bool RemoveNode(TreeNodeId id);
  // Room for `count` more nodes under the parent, made at once: growing the
  // indexes node by node rehashes all of them now and again.
  void ReserveNodes(TreeNodeId parentId, std::size_t count);
  bool HasNode(TreeNodeId id) const;
  CTreeListUINode* FindNode(TreeNodeId id) const;
  bool MoveNode(TreeNodeId afterId, TreeNodeId id);
  // Sets the order of a parent's children (0: the top level) in one pass:
  // the listed children first, in the listed order, then any not listed, in
  // their present order. Refused, with nothing changed, when the parent is
  // unknown or an id is not one of its children or is listed twice. Like
  // MoveNode it leaves the view's rows alone: the caller refreshes them once.
  bool SetChildOrder(TreeNodeId parentId, std::span<const TreeNodeId> order);

  TreeNodeId GetParentNode(TreeNodeId id) const;
  TreeNodeId GetFirstChildNode(TreeNodeId id) const;
  TreeNodeId GetLastChildNode(TreeNodeId id) const;
  TreeNodeId GetPrevSiblingNode(TreeNodeId id) const;
  TreeNodeId GetNextSiblingNode(TreeNodeId id) const;
  TreeNodeId GetRootNode() const;
  TreeNodeId GetFirstTopNode() const;
  // Last child of the root, 0 if the tree is empty (appending at the top
  // level without walking it).
  TreeNodeId GetLastTopNode() const;
  // How many children the node has (0: the top level); 0 for an unknown node.
  std::size_t GetChildCount(TreeNodeId id) const;

  IRefObject* GetNodeData(TreeNodeId id) const;
  void SetNodeData(TreeNodeId id, IRefObject* data);
  void SetNodeDataType(TreeNodeId id, const std::wstring& text);
  void SetNodeDataTypeInt(TreeNodeId id, int value);
  std::wstring GetNodeDataType(TreeNodeId id) const;
  int GetNodeDataTypeInt(TreeNodeId id) const;

  void ExpandNode(TreeNodeId id, int flag);
  void CollapseNode(TreeNodeId id, bool refresh, int flag);
  bool IsNodeExpanded(TreeNodeId id) const;
  TreeNodeId GetLastExpandedNode() const;

  // Selects the row alone, with the focus on it (0: none).
  virtual void SetSelectedNode(TreeNodeId id);
  // The focused row when it is selected, else 0.
  TreeNodeId GetSelectedNode() const;
  // Where the keyboard is in the list; it may be a row left unselected.
  TreeNodeId GetFocusedNode() const;
  bool IsNodeSelected(TreeNodeId id) const;
  const RowSelection& Selection() const noexcept { return selection_; }

  // Changes whenever a node is inserted, removed or moved or its data is
  // replaced: what was read of the tree's shape is still true while it
  // stays the same (expanding and the view's rows do not change it).
  std::uint64_t GetTreeVersion() const noexcept { return tree_version_; }

  // Every node out of the tree at once, as RemoveAllNodes leaves it (live
  // rows handed back, the selection empty) but without taking the records
  // apart one by one here: they are returned, and taken apart wherever the
  // holder is destroyed. The last opened node is left as removals leave it.
  class DetachedNodes;
  std::unique_ptr<DetachedNodes> DetachAllNodes();

 protected:
  // View hooks; the model alone does nothing in them.
  virtual void OnNodeExpanding(TreeNodeId, int, int, int) {}
  virtual void OnNodeCollapsing(TreeNodeId, bool, int, int, int) {}
  virtual void OnNodeExpandChanged(TreeNodeId, int, bool, int) {}
  virtual bool IsSingleExpand() const { return true; }
  virtual void RefreshRows() {}
  virtual void EnsureNodeVisible(TreeNodeId) {}
  virtual void ReleaseDescendantRows(CTreeListUINode*) {}
  // Hands back a node's live row; the model alone just drops the link.
  virtual void ReleaseRow(CTreeListUINode* node);
  // A removed node leaves the view's flat row list.
  virtual void RemoveFromRowList(CTreeListUINode*) {}

  CTreeListUINode* Root() const noexcept { return root_.get(); }
  // Removes every node; a view calls it from its own destructor so that its
  // rows are handed back while it still exists.
  void RemoveAllNodes();
  RowSelection& MutableSelection() noexcept { return selection_; }

 private:
  // The nodes filed under one parent, by id; it holds their references.
  using ChildMap = base::FlatHashIndex<CTreeListUINode, CAutoRefPtr<CTreeListUINode>>;

  CTreeListUINode* NodeOrRoot(TreeNodeId id) const;
  // A linked and indexed record without its key; null when the parent or
  // the node to follow is unknown.
  CTreeListUINode* InsertRecord(const wchar_t* templateName, IRefObject* data, TreeNodeId parentId,
                                TreeNodeId afterId);
  std::uint32_t AllocateSerial();
  // Removal below the first lookup works on records, so taking a subtree
  // apart costs no identifier lookups.
  void RemoveNodeRecord(CTreeListUINode* node);
  void RemoveSubtree(CTreeListUINode* node);
  void ForgetNode(CTreeListUINode* node);
  static void Unlink(CTreeListUINode* node);
  static void LinkAfter(CTreeListUINode* parent, CTreeListUINode* after, CTreeListUINode* node);
  static void LinkFirst(CTreeListUINode* parent, CTreeListUINode* node);

  CAutoRefPtr<CTreeListUINode> root_;
  std::map<TreeNodeId, ChildMap> child_index_;
  // The same nodes by id (the child index holds the references).
  base::FlatHashIndex<CTreeListUINode> nodes_by_id_;
  std::uint32_t serial_counter_ = 1;
  TreeNodeId last_expanded_ = 0;
  RowSelection selection_;
  std::uint64_t tree_version_ = 0;
};

// Node records out of the tree: destroying it unlinks them (each holds its
// neighbours both ways) and so frees them. Touches nothing of the tree they
// came from, so any thread may destroy it.
class CTreeListNodes::DetachedNodes {
 public:
  DetachedNodes() = default;
  DetachedNodes(const DetachedNodes&) = delete;
  DetachedNodes& operator=(const DetachedNodes&) = delete;
  ~DetachedNodes();

 private:
  friend class CTreeListNodes;
  std::map<TreeNodeId, ChildMap> child_index_;
  base::FlatHashIndex<CTreeListUINode> nodes_by_id_;
  RowSelection selection_;
};

}  // namespace DuiLib
