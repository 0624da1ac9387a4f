#include "dialogs/setting_dlg.h"

#include "app/app_paths.h"
#include "dialogs/my_check_box.h"

CSettingDlg::CSettingDlg() : CCommonDlg2(L"SettingDlg.xml", L"选项设置") {}

void CSettingDlg::InitWindow() {
  DuiLib::CControlUI* c = FindControl(L"ChkQuitNetApp");
  if (!c || c->GetClass() != L"MyCheckBoxUI") return;
  m_pQuitNetApp = static_cast<CMyCheckBox*>(c);
  m_pQuitNetApp->SetCheck(app::AppPaths::Get().IsQuitNetAppOn());
}

void CSettingDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == DuiLib::kNotifyClick && msg.pSender && msg.pSender->GetName() == L"btnOK") {
    if (m_pQuitNetApp) app::AppPaths::Get().SetQuitNetApp(m_pQuitNetApp->IsChecked());
    Close(1);
  }
  CCommonDlg2::Notify(msg);
}
