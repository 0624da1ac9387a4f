// The list's keys: the decisions of list_keyboard carried out on the view.
// Selection moves select the row as a click does (Shift: from the anchor)
// and keep it in view; Ctrl+A selects every row; Enter
// plays (or opens and closes a folder); Delete takes the delete button's road.

#include <windows.h>

#include <algorithm>
#include <optional>

#include "library/video.h"
#include "library/video_folder.h"
#include "library/video_store.h"
#include "locallist/list_keyboard.h"
#include "locallist/power_local_list.h"
#include "base/check_ui_thread.h"

using base::CheckUiThread;

namespace {

// The view's listed rows for the keyboard.
class ListedRows final : public locallist::KeyRows {
 public:
  explicit ListedRows(const CPowerLocalListUI& list) noexcept : list_(list) {}

  std::size_t Count() const override { return list_.GetRowCount(); }
  locallist::KeyRow Row(std::size_t index) const override {
    locallist::KeyRow row;
    const TreeNodeId node = list_.GetRowNode(index);
    if (!node) return row;
    IRefObject* data = list_.GetNodeData(node);
    if (list_.GetNodeDataTypeInt(node) == LIST_NODE_FOLDER) {
      row.folder = true;
      row.expanded = list_.IsNodeShownOpen(node);
      if (auto* folder = static_cast<CVideoFolder*>(data)) {
        row.name = folder->GetDisplayName();
        if (row.name.empty()) row.name = folder->GetName();
      }
    } else if (auto* video = static_cast<CVideo*>(data)) {
      row.name = video->GetName();
    }
    return row;
  }

 private:
  const CPowerLocalListUI& list_;
};

bool KeyDown(int vk) noexcept { return ::GetKeyState(vk) < 0; }

}  // namespace

void CPowerLocalListUI::SelectRowByKey(TreeNodeId node, bool extend) {
  if (!node) return;
  if (extend) {
    ExtendSelectionTo(node);
  } else {
    SetSelectedNode(node);
  }
  EnsureNodeVisible(node);
  Invalidate();
}

bool CPowerLocalListUI::OnRowKey(DuiLib::TEventUI& event) {
  CheckUiThread();
  FlushRows();
  const ListedRows rows(*this);
  const int index = GetRowIndex(GetFocusedNode());
  const std::optional<std::size_t> focused =
      index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index)) : std::nullopt;
  // Shortcuts with Alt belong to the system, and those with Ctrl to the
  // main window, but for Ctrl+A.
  if (KeyDown(VK_MENU)) return false;
  const locallist::KeyModifiers modifiers{KeyDown(VK_SHIFT), KeyDown(VK_CONTROL)};
  if (event.Type == DuiLib::kEventChar) {
    if (modifiers.ctrl) return false;
    const DWORD now = ::GetTickCount();
    if (!typeAhead_.Wants(event.chKey, now)) return false;
    if (const std::optional<std::size_t> row = typeAhead_.Type(event.chKey, now, rows, focused)) {
      SelectRowByKey(GetRowNode(*row), false);
    }
    return true;
  }
  if (event.Type != DuiLib::kEventKeyDown) return false;
  const std::size_t page = static_cast<std::size_t>(std::max(1, GetShownCount()));
  const locallist::KeyDecision decision =
      locallist::DecideKey(static_cast<UINT>(event.chKey), rows, focused, page, modifiers);
  const TreeNodeId node = GetRowNode(decision.row);
  switch (decision.command) {
    case locallist::KeyCommand::kNone:
      return false;
    case locallist::KeyCommand::kSelect:
    case locallist::KeyCommand::kExtend:
      SelectRowByKey(node, decision.command == locallist::KeyCommand::kExtend);
      return true;
    case locallist::KeyCommand::kSelectAll:
      SelectAllRows();
      Invalidate();
      return true;
    case locallist::KeyCommand::kPlay:
      if (store && IsVideoRow(node)) store->PlayVideo(static_cast<CVideo*>(GetNodeData(node)));
      return true;
    case locallist::KeyCommand::kOpenFolder:
      if (HasRowFilter()) return true;  // shown open while narrowed
      if (IsFolderRow(node) && !IsNodeExpanded(node)) CTreeListUI::ExpandNode(node, 1);
      EnsureNodeVisible(node);
      return true;
    case locallist::KeyCommand::kCloseFolder:
      if (HasRowFilter()) return true;
      if (IsFolderRow(node) && IsNodeExpanded(node)) CollapseNode(node, true, 1);
      EnsureNodeVisible(node);
      return true;
    case locallist::KeyCommand::kDelete:
      DeleteSelected();
      return true;
  }
  return false;
}
