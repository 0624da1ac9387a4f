#pragma once
// CTreeListUI: a vertical list whose items form a tree. The node model keeps
// the tree; this view lists the expanded part of it as a flat row list,
// places every row from its measured size, and builds live row controls from
// the nodes' templates only for the rows in view. It talks to its owner only
// through the virtual hooks; a derived view fills and reacts to the rows.
// UI thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "duilib/container.h"
#include "duilib/ui_defs.h"
#include "treemodel/tree_list_nodes.h"
#include "treelist/tree_list_row_slots.h"
#include "treelist/tree_list_templates.h"

namespace DuiLib {

class CTreeListUI : public CVerticalLayoutUI,
                    public CTreeListNodes,
                    public IDialogBuilderCallback,
                    public IMessageFilterUI,
                    public INotifyUI {
 public:
  // The owner manager is the window's paint manager; the list watches its
  // mouse messages to notice when the pointer leaves the rows.
  explicit CTreeListUI(CPaintManagerUI* owner);
  ~CTreeListUI() override;

  // CControlUI / CContainerUI
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  // Scrolling only moves the position; the next layout places the rows.
  void SetScrollPos(SIZE szPos) override;
  // The rows are the template manager's: it rescales them, the list its own
  // lengths.
  void RescaleDpi(int oldDpi, int newDpi) override;
  void LineUp(int nLines = 1) override;
  void LineDown(int nLines = 1) override;

  // The hooks, with their base behaviour.
  virtual CTreeListUITemplateMgr* GetTemplateMgr();
  void OnNodeExpandChanged(TreeNodeId id, int flag, bool collapsed, int reserved) override;
  virtual void OnRowShownChanged(bool changed, TreeNodeId id, bool shown);
  void OnNodeExpanding(TreeNodeId id, int expanding, int flag, int reserved) override;
  void OnNodeCollapsing(TreeNodeId id, bool refresh, int flag, int collapsing, int reserved) override;
  // size = the prototype's estimate for an available size of 0 by 0.
  virtual void MeasureRow(TreeNodeId id, CControlUI* prototype, SIZE& size);
  // Binds a freshly built row to its node and gives it the window.
  virtual void AttachRow(TreeNodeId id, CTreeListUITemplateInfo* row);
  virtual void OnRowAttached(TreeNodeId id, int reserved, CControlUI* row);
  // Selects the row alone, with the focus on it (0: none).
  void SetSelectedNode(TreeNodeId id) override;
  // Ctrl+click: the row in or out of the selection, the focus on it.
  void ToggleNodeSelection(TreeNodeId id);
  // Shift+click and Shift+keys: the listed rows from the anchor to this one.
  void ExtendSelectionTo(TreeNodeId id);
  // Ctrl+A: every listed row.
  void SelectAllRows();
  // Rows inside closed folders leave the selection; a focus among them
  // goes to `fallback`.
  void KeepSelectionListed(TreeNodeId fallback);
  // The selected rows that are listed, top to bottom.
  std::vector<TreeNodeId> GetSelectedNodes() const;
  // Every change of the selection or its focus comes here once it is made;
  // the base tells screen readers.
  virtual void OnSelectionChanged(const SelectionChange& change);
  virtual void OnRowControlBound(TreeNodeId id, CControlUI* control);
  // A notification raised by a control of a row; false in the base.
  virtual bool OnRowNotify(TNotifyUI* msg);
  // A row control's size event; false in the base.
  virtual bool OnRowSize(void* param);
  virtual void OnHotNodeChanged(TreeNodeId oldId, TreeNodeId newId);
  // Clears the hot node when the point (window client coordinates) lies
  // outside the list's rows area.
  virtual void CheckHotNodeLeave(POINT pt);
  // Input on the list or a row; the base makes hover follow the rows that
  // a wheel scroll moved under the cursor.
  virtual void OnRowEvent(TEventUI& event);
  // A key (key down or character) while the list or one of its rows has the
  // focus; true when the view used it. The base uses none; keys not used go
  // on to the list's parent.
  virtual bool OnRowKey(TEventUI& event);
  // Lists the expanded part of the tree again and asks for a layout.
  void RefreshRows() override;
  // Every node and row at once (a clear of the whole list): the live rows
  // are handed back here and the node records returned whole (freeing
  // 100 000 of them here would hold the window).
  std::unique_ptr<DetachedNodes> RemoveAllNodesAtOnce();
  bool IsSingleExpand() const override;
  // Scrolls by the system's wheel setting; a derived view calls it for the
  // wheel events it receives.
  virtual bool OnScrollWheel(WORD keys, short delta, int x, int y);
  void ReleaseRow(CTreeListUINode* node) override;

  // Scrolls so that the node's row is in view (a row within 50 pixels of the
  // bottom is brought to the bottom edge).
  void EnsureNodeVisible(TreeNodeId id) override;
  CControlUI* GetNodeRowControl(TreeNodeId id) const;
  // The control of the node's live row with this name (letter case ignored).
  CControlUI* FindNodeSubControl(TreeNodeId id, std::wstring_view name) const;
  // The node a control of a live row belongs to, 0 for any other control.
  TreeNodeId GetNodeIdOfControl(CControlUI* control) const;
  TreeNodeId GetFirstShownNode() const;
  CPaintManagerUI* GetOwnerManager() const noexcept { return owner_; }
  TreeNodeId GetHotNode() const noexcept { return hot_node_; }

  // Listed rows (nodes with a row of their own in the expanded tree) and the
  // rows that intersect the view at the last layout.
  std::size_t GetRowCount() const noexcept { return rows_.size(); }
  // The node of a listed row (0 past the end) and the row of a node (-1 when
  // it is not listed: removed, or inside a closed folder).
  TreeNodeId GetRowNode(std::size_t index) const noexcept;
  int GetRowIndex(TreeNodeId id) const;
  int GetFirstShownIndex() const noexcept { return first_shown_; }

  // A narrowed listing: appends to `out` the nodes to list, in display order
  // (a node that holds listed nodes is listed before them, as if open), and
  // returns how many of them matched. The nodes' expanded flags are neither
  // read nor changed, so the tree comes back as it was when it ends.
  using RowLister = std::function<std::size_t(const CTreeListUINode& root, std::vector<CTreeListUINode*>& out)>;
  // While a lister is set it decides the listed rows; an empty one lists the
  // tree as it is. The rows are listed again at the next refresh.
  void SetRowLister(RowLister lister);
  bool HasRowFilter() const noexcept { return static_cast<bool>(row_lister_); }
  // How many nodes matched at the last narrowed listing (0 without one).
  std::size_t GetFilterMatchCount() const noexcept { return filter_matches_; }
  // Whether the node's children are listed: it is open, or a filter lists
  // some of them.
  bool IsNodeShownOpen(TreeNodeId id) const;
  int GetShownCount() const noexcept { return shown_count_; }

  // Screen readers: the list is a list of its rows in view (its value the
  // count of listed rows); a row is a list item, or an outline item with its
  // level (0 at the top) and expanded state when it is or has a child.
  void DescribeAccessible(TAccessibleInfo& info) override;
  void DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info) override;
  // The focus ring goes round the focused row, inside the list (round the
  // list while no row in view has the focus).
  bool GetFocusRingRect(RECT& rc) override;

  // IMessageFilterUI: watches the owner window's mouse messages; never
  // handles one.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

 protected:
  // Refills the flat row list from the root: every node with a prototype,
  // depth-first, children only of expanded nodes; sizes are measured here.
  void RebuildRows();
  // Works out the rows in view for the current rectangle and scroll
  // position and sizes the scroll bar.
  void LayoutRows();
  // Gives every control of the row the node's id and routes its size and
  // notify events to the hooks.
  void BindRowControl(TreeNodeId id, CControlUI* control);
  void ReleaseDescendantRows(CTreeListUINode* node) override;
  void RemoveFromRowList(CTreeListUINode* node) override;

  // A derived view that needs its own kind of manager installs it right
  // after construction, before any row is built.
  void SetTemplateMgr(std::unique_ptr<CTreeListUITemplateMgr> mgr) noexcept { template_mgr_ = std::move(mgr); }

  static CTreeListUITemplateInfo* RowOf(const CTreeListUINode* node) noexcept;
  bool IsLaidOut(const CTreeListUINode* node) const noexcept;

 private:
  struct Area {
    RECT rc;            // the rows' area: inset, without visible scroll bars
    long long start_x;  // left of the content after horizontal scrolling
    long long start_y;  // top of the content after vertical scrolling
    int width;          // width offered to rows
  };

  Area RowsArea() const;
  void PlaceRows(const Area& area);
  RECT RowRectAt(std::size_t index, const Area& area) const;
  void AddSlot(const CTreeListUINode* node);
  void ListRow(CTreeListUINode* node);
  void RebuildSlotsIfNeeded();
  void HideRowsOutOf(const std::vector<CAutoRefPtr<CTreeListUINode>>& shown);
  void TakeOutOfChildList(CControlUI* control);
  int LineStep() const;
  void SetHotNode(TreeNodeId id);
  // Tells readers of a change of the selection and of the focused row once
  // the row has a live row (it may get one only at the next layout, after
  // being scrolled into view; after that layout a row still out of view is
  // told as a change within the list), and of a row opened or closed once
  // its new state is laid out.
  void NotifySelectionToReaders(bool laid_out);
  void NotifyExpandToReaders();

  CPaintManagerUI* owner_ = nullptr;
  std::unique_ptr<CTreeListUITemplateMgr> template_mgr_;
  // The flat row list, in display order. A node leaves it (its entry is
  // emptied) before it can be destroyed, so the entries hold no references:
  // a rebuild of a long list then touches every node once, not twice.
  std::vector<CTreeListUINode*> rows_;
  CTreeListRowSlots slots_;
  bool slots_dirty_ = true;
  bool relaying_out_ = false;
  int slots_child_padding_ = 0;
  std::vector<CAutoRefPtr<CTreeListUINode>> shown_nodes_;  // rows in view at the last layout
  int first_shown_ = -1;
  int shown_count_ = 0;
  TreeNodeId hot_node_ = 0;
  ReaderSelectionNotice selection_untold_;
  bool focus_untold_ = false;
  TreeNodeId expand_untold_ = 0;  // a folder opened or closed, told after the layout
  RowLister row_lister_;
  std::size_t filter_matches_ = 0;
  std::vector<CTreeListUINode*> filtered_;  // scratch of a filtered listing
};

}  // namespace DuiLib
