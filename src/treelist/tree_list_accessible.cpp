// CTreeListUI as a screen reader sees it (a list of the rows in view, each
// a list item or an outline item with its level and expanded state; several
// may be selected, one has the focus), and where its focus ring goes.

#include <oleacc.h>

#include <string>

#include "duilib/accessible_control.h"
#include "duilib/paint_manager.h"
#include "treelist/tree_list_ui.h"

namespace DuiLib {

void CTreeListUI::DescribeAccessible(TAccessibleInfo& info) {
  info.role = ROLE_SYSTEM_LIST;
  info.name = GetToolTip();
  // Only the rows in view are objects; the count tells how many there are.
  info.value = std::to_wstring(rows_.size());
  // Shift and Ctrl select several rows, as in Explorer's list.
  info.state |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
}

void CTreeListUI::DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info) {
  const CTreeListUINode* node = child ? FindNode(GetNodeIdOfControl(child)) : nullptr;
  if (!node || GetNodeRowControl(node->id) != child) return;
  int level = 0;
  for (const CTreeListUINode* p = node->parent.get(); p && p->parent; p = p->parent.get()) ++level;
  const bool outline = node->childCount > 0 || level > 0;
  info.role = outline ? ROLE_SYSTEM_OUTLINEITEM : ROLE_SYSTEM_LISTITEM;
  if (info.name.empty()) info.name = AccessibleTextOf(*child);
  if (outline) info.value = std::to_wstring(level);
  info.state |= STATE_SYSTEM_SELECTABLE;
  if (IsNodeSelected(node->id)) info.state |= STATE_SYSTEM_SELECTED;
  // In a list of several selected rows the focus is on one row of its own,
  // selected or not.
  if (GetFocusedNode() == node->id && m_pManager && m_pManager->GetFocus() == this) {
    info.state |= STATE_SYSTEM_FOCUSED;
  }
  if (node->childCount > 0) info.state |= IsNodeShownOpen(node->id) ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
}

bool CTreeListUI::GetFocusRingRect(RECT& rc) {
  const RECT area = RowsArea().rc;
  CControlUI* row = GetNodeRowControl(GetFocusedNode());
  if (!row || !row->IsVisible()) {
    rc = area;
    return !::IsRectEmpty(&rc);
  }
  return ::IntersectRect(&rc, &row->GetPos(), &area) != FALSE;
}

void CTreeListUI::NotifyExpandToReaders() {
  const TreeNodeId id = expand_untold_;
  expand_untold_ = 0;
  if (CControlUI* row = GetNodeRowControl(id); row && row->IsVisible()) {
    NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE, row);
  }
}

}  // namespace DuiLib
