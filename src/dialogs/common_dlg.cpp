#include "dialogs/common_dlg.h"

#include "duilib/skin_path.h"

CCommondlg::CCommondlg(std::wstring layoutFile) : CSkinDialog(std::move(layoutFile)) {}

std::wstring ReplaceBackgroundImage(std::wstring_view desc, std::wstring_view replacement, bool replacementExists) {
  std::wstring out(desc);
  const size_t corner = out.find(L"corner");
  if (corner != std::wstring::npos && corner > 0) {
    const size_t open = out.find(L'\'');
    const size_t close = open == std::wstring::npos ? std::wstring::npos : out.find(L'\'', open + 1);
    if (close == std::wstring::npos) return out;
    const std::wstring file = out.substr(open + 1, close - open - 1);
    if (!replacementExists || file.empty()) return out;
    for (size_t at = out.find(file); at != std::wstring::npos; at = out.find(file, at + replacement.size()))
      out.replace(at, file.size(), replacement);
    return out;
  }
  if (replacementExists) out = replacement;
  return out;
}

void CCommondlg::InitWindow() {
  DuiLib::CControlUI* background = FindControl(L"commondlg");
  if (!background) return;
  // Looked up where every other skin image is found.
  const std::wstring path = DuiLib::ResolveSkinFile(kDialogBackgroundImage);
  const bool exists = ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  background->SetBkImage(ReplaceBackgroundImage(background->GetBkImage(), kDialogBackgroundImage, exists));
}

void CCommondlg::OnFinalMessage(HWND) { m_pm.RemovePreMessageFilter(this); }

void CCommondlg::Notify(DuiLib::TNotifyUI& msg) {
  // Enter in an edit is the owner's to handle too (it presses OK).
  if (msg.sType == DuiLib::kNotifyClick || msg.sType == DuiLib::kNotifyReturn) {
    msg.wParam = 0;
    if (m_pOwnerNotify) m_pOwnerNotify->Notify(msg);
    return;
  }
  CSkinDialog::Notify(msg);
}

UINT CCommondlg::RunModalLoop() {
  return RunModal(ModalQuit::kRepostZero, [this] {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnModalShown();
  });
}
