#include "dialogs/add_url_dlg.h"

#include <algorithm>

namespace {
DuiLib::CEditUI* AddressEdit(const CSkinDialog& dlg) {
  DuiLib::CControlUI* c = dlg.FindControl(L"addr_edit");
  return c ? static_cast<DuiLib::CEditUI*>(c->GetInterface(L"Edit")) : nullptr;
}
}  // namespace

CAddURLDlg::CAddURLDlg() : CCommondlg(kLayout) {}

UINT CAddURLDlg::Run(HWND owner, DuiLib::INotifyUI* ownerNotify) {
  if (!CreateOwned(owner, kTitle)) return 0;
  m_pOwnerNotify = ownerNotify;
  if (!FindControl(L"commondlg")) return 0;
  CenterWindow();
  return RunModalLoop();
}

std::wstring CAddURLDlg::GetLink() const {
  const DuiLib::CEditUI* edit = AddressEdit(*this);
  return edit ? edit->GetText() : std::wstring();
}

void CAddURLDlg::InitWindow() {
  CCommondlg::InitWindow();
  if (DuiLib::CEditUI* edit = AddressEdit(*this)) edit->SetMaxChar(std::max(edit->GetMaxChar(), kMaxLinkLength));
}

void CAddURLDlg::OnModalShown() {
  DuiLib::CEditUI* edit = AddressEdit(*this);
  if (!edit) return;
  edit->SetFocus();
  edit->SetSel(0, -1);
}
