#include "dialogs/prompt_dialog.h"

#include "duilib/button.h"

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

bool MarkDestructive(CCommondlg& dlg) {
  auto* ok = dynamic_cast<DuiLib::CButtonUI*>(dlg.FindControl(L"btnOK"));
  if (!ok) return false;
  // Cells of dialog/btn_danger.png: normal, hot, pushed (as btn_primary.png).
  ok->SetNormalImage(L"file='dialog/btn_danger.png' source='0,0,24,28' corner='5,5,5,5'");
  ok->SetHotImage(L"file='dialog/btn_danger.png' source='24,0,48,28' corner='5,5,5,5'");
  ok->SetPushedImage(L"file='dialog/btn_danger.png' source='48,0,72,28' corner='5,5,5,5'");
  return true;
}

UINT ShowPrompt(CCommondlg& dlg, HWND owner, DuiLib::INotifyUI* ownerNotify, std::wstring_view text,
                PromptAction action) {
  if (!OpenPrompt(dlg, owner, ownerNotify, text)) return 0;
  if (action == PromptAction::kDestructive) MarkDestructive(dlg);
  dlg.CenterWindow();
  return dlg.ShowModal();
}
