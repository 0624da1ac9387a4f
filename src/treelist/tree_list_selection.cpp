// CTreeListUI: the selection of its listed rows (the model is
// treemodel/row_selection), and what readers are told of it.

#include <oleacc.h>

#include "base/check_ui_thread.h"
#include "duilib/accessible_control.h"
#include "duilib/paint_manager.h"
#include "treelist/tree_list_ui.h"

namespace DuiLib {
namespace {

// The view's listed rows as the selection model orders them.
class ListedOrder final : public RowOrder {
 public:
  explicit ListedOrder(const CTreeListUI& list) noexcept : list_(list) {}
  std::size_t Count() const override { return list_.GetRowCount(); }
  TreeNodeId NodeAt(std::size_t index) const override { return list_.GetRowNode(index); }
  int IndexOf(TreeNodeId id) const override { return list_.GetRowIndex(id); }

 private:
  const CTreeListUI& list_;
};

DWORD WinEventOf(ReaderSelectionEvent event) noexcept {
  switch (event) {
    case ReaderSelectionEvent::kSelection: return EVENT_OBJECT_SELECTION;
    case ReaderSelectionEvent::kAdd: return EVENT_OBJECT_SELECTIONADD;
    case ReaderSelectionEvent::kRemove: return EVENT_OBJECT_SELECTIONREMOVE;
    case ReaderSelectionEvent::kWithin: return EVENT_OBJECT_SELECTIONWITHIN;
    case ReaderSelectionEvent::kNone: break;
  }
  return 0;
}

}  // namespace

void CTreeListUI::SetSelectedNode(TreeNodeId id) {
  base::CheckUiThread();
  OnSelectionChanged(MutableSelection().SelectOnly(id));
}

void CTreeListUI::ToggleNodeSelection(TreeNodeId id) {
  base::CheckUiThread();
  if (GetRowIndex(id) < 0) return;
  OnSelectionChanged(MutableSelection().Toggle(id));
}

void CTreeListUI::ExtendSelectionTo(TreeNodeId id) {
  base::CheckUiThread();
  OnSelectionChanged(MutableSelection().ExtendTo(id, ListedOrder(*this)));
}

void CTreeListUI::SelectAllRows() {
  base::CheckUiThread();
  OnSelectionChanged(MutableSelection().SelectAll(ListedOrder(*this)));
}

void CTreeListUI::KeepSelectionListed(TreeNodeId fallback) {
  base::CheckUiThread();
  OnSelectionChanged(MutableSelection().KeepListed(ListedOrder(*this), fallback));
}

std::vector<TreeNodeId> CTreeListUI::GetSelectedNodes() const {
  base::CheckUiThread();
  return Selection().InViewOrder(ListedOrder(*this));
}

void CTreeListUI::OnSelectionChanged(const SelectionChange& change) {
  const ReaderSelectionNotice notice = ReaderNoticeFor(change, Selection().Count());
  if (notice.event == ReaderSelectionEvent::kNone && !change.FocusChanged()) return;
  if (notice.event != ReaderSelectionEvent::kNone) selection_untold_ = notice;
  if (change.FocusChanged() && change.new_focus != 0) focus_untold_ = true;
  NotifySelectionToReaders(false);
}

void CTreeListUI::NotifySelectionToReaders(bool laid_out) {
  const ReaderSelectionNotice notice = selection_untold_;
  if (notice.event == ReaderSelectionEvent::kWithin) {
    selection_untold_ = {};
    NotifyAccessibleEvent(EVENT_OBJECT_SELECTIONWITHIN, this);
  } else if (notice.event != ReaderSelectionEvent::kNone) {
    CControlUI* row = GetNodeRowControl(notice.row);
    if (row && row->IsVisible()) {
      selection_untold_ = {};
      NotifyAccessibleEvent(WinEventOf(notice.event), row);
    } else if (laid_out) {
      // Out of view even after the layout: the reader hears of a change
      // within the list and finds the rows it can see.
      selection_untold_ = {};
      NotifyAccessibleEvent(EVENT_OBJECT_SELECTIONWITHIN, this);
    }
  }
  if (!focus_untold_) return;
  CControlUI* focused = GetNodeRowControl(GetFocusedNode());
  if (!focused || !focused->IsVisible()) {
    if (laid_out) focus_untold_ = false;
    return;
  }
  focus_untold_ = false;
  // A reader follows the keyboard through the focused list's focused row.
  if (m_pManager && m_pManager->GetFocus() == this) NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, focused);
}

}  // namespace DuiLib
