#pragma once
// CCommonDlg2: the base of the settings and about dialogs. Its layout's
// "CheckBox" and "Radio" elements become CMyCheckBox controls; "btnClose"
// and "btnCancel" close it with code 1. Openers keep it on their stack for
// one modal run.

#include <string>

#include "dialogs/skin_dialog.h"

class CCommonDlg2 : public CSkinDialog {
 public:
  // Creates the window owned by owner, centres it and runs it modally;
  // returns the code it was closed with.
  UINT Run(HWND owner);

  const std::wstring& GetTitle() const noexcept { return m_sTitle; }
  const wchar_t* GetWindowClassName() const override { return L"CommonDlg2"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  CCommonDlg2(std::wstring layoutFile, std::wstring title);

  std::wstring m_sTitle;
};
