#pragma once
// Screen readers (MSAA): a window of the toolkit answers WM_GETOBJECT for
// OBJID_CLIENT with an IAccessible over its control tree, one object per
// control a reader should know (layout containers step aside for their
// children), and reports focus, selection, state and name changes with
// NotifyWinEvent so that a reader follows the keyboard. Objects a reader
// still holds after their control or window went answer "gone", never touch
// freed memory: they find their control again by its id on every call.
// UI thread only.

#include <windows.h>

#include <string>
#include <vector>

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;
struct TAccessibleInfo;

// A fresh child id for a new control (see CControlUI::GetAccessibleId).
long NewAccessibleId() noexcept;

// WM_GETOBJECT: true, with lRes set, when the request is for the client
// object; other object ids are left to the system.
bool AnswerAccessibleObjectRequest(CPaintManagerUI* pm, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
// The window is going: objects handed out for it answer "gone" from now on.
void ForgetAccessibleWindow(CPaintManagerUI* pm) noexcept;

// Tells readers of a change of the control (EVENT_OBJECT_*); nothing when the
// control has no window yet.
void NotifyAccessibleEvent(DWORD event, CControlUI* control);
// The focus moved to the control (null: to none). A focused list speaks of
// its selected row, as a reader expects of a list.
void NotifyAccessibleFocus(CPaintManagerUI* pm, CControlUI* control);

// The toolkit's default description by the control's kind (button, option,
// label, edit, list, list item, scroll bar; plain containers step aside).
void DescribeByKind(CControlUI& control, TAccessibleInfo& info);
// What a reader is told of the control: its own description, its parent's
// additions and the states of its flags (focused, unavailable, ...).
TAccessibleInfo DescribeForReader(CControlUI& control);
// The visible texts of a control and its parts in tree order, joined by
// ", " (the name of a row made of labels).
std::wstring AccessibleTextOf(CControlUI& control);
// The controls a reader sees as the children of this one: its visible
// children, with the children of those that step aside in their place.
std::vector<CControlUI*> AccessibleChildren(CControlUI& control);
// The control a reader sees in place of this one: itself, or its nearest
// ancestor that a reader sees (for a label inside a row: the row).
CControlUI* AccessibleStandIn(CControlUI* control);

}  // namespace DuiLib
