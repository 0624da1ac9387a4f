#pragma once
// CSettingDlg: the one option of the shell, whether the companion network
// program is asked to quit when the shell exits ("QuitNetApp"). OK writes
// it; Cancel and Close leave the settings file alone.

#include "dialogs/common_dlg2.h"

class CMyCheckBox;

class CSettingDlg : public CCommonDlg2 {
 public:
  CSettingDlg();
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  void InitWindow() override;

 private:
  CMyCheckBox* m_pQuitNetApp = nullptr;  // "ChkQuitNetApp", owned by the window's tree
};
