#include "dialogs/common_dlg2.h"

#include "dialogs/my_check_box.h"

CCommonDlg2::CCommonDlg2(std::wstring layoutFile, std::wstring title)
    : CSkinDialog(std::move(layoutFile)), m_sTitle(std::move(title)) {}

UINT CCommonDlg2::Run(HWND owner) {
  if (!CreateOwned(owner, m_sTitle.c_str())) return 0;
  CenterWindow();
  return ShowModal();
}

DuiLib::CControlUI* CCommonDlg2::CreateControl(const wchar_t* pstrClass) {
  const std::wstring_view name = pstrClass ? pstrClass : L"";
  // The control belongs to the tree it is added to.
  if (DuiLib::EqualsNoCase(name, L"CheckBox")) return new CMyCheckBox(&m_pm, CMyCheckBox::kCheckBox);
  if (DuiLib::EqualsNoCase(name, L"Radio")) return new CMyCheckBox(&m_pm, CMyCheckBox::kRadio);
  return nullptr;
}

void CCommonDlg2::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == DuiLib::kNotifyClick && msg.pSender) {
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btnClose" || name == L"btnCancel") {
      Close(1);
      return;
    }
  }
  CSkinDialog::Notify(msg);
}
