#include "dialogs/prompt_dialog.h"

bool OpenPrompt(CCommondlg& dlg, HWND owner, DuiLib::INotifyUI* ownerNotify, std::wstring_view text) {
  if (!dlg.CreateOwned(owner, kPromptTitle)) return false;
  dlg.m_pOwnerNotify = ownerNotify;
  if (text.empty()) return true;
  auto* body = static_cast<DuiLib::CContainerUI*>(
      dlg.FindControl(L"commondlg") ? dlg.FindControl(L"commondlg")->GetInterface(L"Container") : nullptr);
  if (!body) return false;
  if (DuiLib::CControlUI* label = body->FindSubControlEx(L"ShowTest")) label->SetText(text);
  return true;
}

UINT ShowPrompt(CCommondlg& dlg, HWND owner, DuiLib::INotifyUI* ownerNotify, std::wstring_view text) {
  if (!OpenPrompt(dlg, owner, ownerNotify, text)) return 0;
  dlg.CenterWindow();
  return dlg.ShowModal();
}
