#pragma once
// The shell's message box: a CCommondlg of "LocalListRes/common_dlg.xml"
// titled "提示" with its text in "ShowTest". Every click goes to the owner's
// notifier, which closes the box (code 1).

#include <string_view>

#include "dialogs/common_dlg.h"

inline constexpr wchar_t kPromptLayout[] = L"LocalListRes/common_dlg.xml";
inline constexpr wchar_t kPromptTitle[] = L"提示";

// Creates the box's window owned by owner, hands its clicks to ownerNotify
// and, when the text is not empty, puts it in "ShowTest" inside "commondlg".
// True when the box is ready to run modally; false when its window could not
// be made or (with a text) its layout has no "commondlg" -- the window then
// stays as created.
bool OpenPrompt(CCommondlg& dlg, HWND owner, DuiLib::INotifyUI* ownerNotify, std::wstring_view text);

// What the box's default button does: a destructive one (clearing the list)
// is drawn in the danger colour, so that it does not look like a plain OK.
enum class PromptAction { kPlain, kDestructive };

// Gives the box's "btnOK" the danger look; false when it has none.
bool MarkDestructive(CCommondlg& dlg);

// OpenPrompt, then centred and run with the toolkit's modal loop; the code
// the box was closed with, 0 when it did not run.
UINT ShowPrompt(CCommondlg& dlg, HWND owner, DuiLib::INotifyUI* ownerNotify, std::wstring_view text,
                PromptAction action = PromptAction::kPlain);
