// Deleting rows as one removal, and undoing the last one: from the notice's
// "撤销" link while it shows, or with Ctrl+Z until the next removal.

#include <windows.h>

#include "library/video_manage.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "locallist/removal_notice.h"
#include "base/check_ui_thread.h"

using base::CheckUiThread;

std::wstring CPowerLocalListUI::RowNameForNotice(TreeNodeId id) const {
  if (IsVideoRow(id)) {
    if (const auto* video = static_cast<CVideo*>(GetNodeData(id))) return std::wstring(video->NameRef());
  } else if (const auto* folder = static_cast<CVideoFolder*>(GetNodeData(id))) {
    return folder->GetDisplayName().empty() ? folder->NameRef() : folder->GetDisplayName();
  }
  return {};
}

void CPowerLocalListUI::OfferUndo(const std::wstring& text) {
  CLocalPanel* panel = GetLocalPanel();
  if (!panel) return;
  panel->ShowNotice(text, locallist::kUndoLink, [this] { UndoRemoval(); }, locallist::kUndoNoticeMs);
}

bool CPowerLocalListUI::UndoRemoval() {
  CheckUiThread();
  if (!store || !store->UndoRemoval()) return false;
  // Its link would have nothing left to undo.
  if (CLocalPanel* panel = GetLocalPanel()) {
    if (DuiLib::CNoticeUI* notice = panel->Notice(); notice && notice->GetLinkText() == locallist::kUndoLink) {
      notice->Dismiss();
    }
  }
  UpdateFileCount();
  const TreeNodeId selected = GetSelectedNode();
  if (selected && HasNode(selected)) EnsureNodeVisible(selected);
  Invalidate();
  return true;
}

bool CPowerLocalListUI::IsUndoKey(UINT message, WPARAM key) const {
  if (message != WM_KEYDOWN || key != 'Z' || ::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_MENU) < 0) {
    return false;
  }
  // A text box undoes its own typing.
  const DuiLib::CPaintManagerUI* manager = GetOwnerManager();
  DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
  if (focus && focus->GetInterface(L"Edit")) return false;
  wchar_t focus_class[32] = {};
  if (HWND focused = ::GetFocus()) ::GetClassNameW(focused, focus_class, 32);
  return _wcsicmp(focus_class, L"Edit") != 0;
}
