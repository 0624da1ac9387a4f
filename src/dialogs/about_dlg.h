#pragma once
// CAboutDlg: the product versions of the shell and of the companion network
// program, and a link to the product's web page.

#include <windows.h>

#include <string>

#include "dialogs/common_dlg2.h"

class CAboutDlg : public CCommonDlg2 {
 public:
  CAboutDlg();
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  void InitWindow() override;
};

// "主程序:V2.1.0.5 网络程序:V2.1.0.5" from the two programs' product versions.
std::wstring FormatVersionText(const WORD (&shell)[4], const WORD (&network)[4]);
// The product version of a program file; 0.0.0.0 without a readable one.
void ReadProductVersion(const std::wstring& path, WORD (&parts)[4]);
