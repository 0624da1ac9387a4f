#include "dialogs/about_dlg.h"

#include <shellapi.h>

#include <cwchar>

#include "app/app_paths.h"
#include "apputil/mini_version.h"

namespace {
std::wstring Format(const wchar_t* pattern, const WORD (&v)[4]) {
  wchar_t text[64] = {};
  std::swprintf(text, 64, pattern, v[0], v[1], v[2], v[3]);
  return text;
}
}  // namespace

std::wstring FormatVersionText(const WORD (&shell)[4], const WORD (&network)[4]) {
  return Format(L"主程序:V%d.%d.%d.%d", shell) + Format(L" 网络程序:V%d.%d.%d.%d", network);
}

void ReadProductVersion(const std::wstring& path, WORD (&parts)[4]) {
  for (WORD& p : parts) p = 0;
  CMiniVersion version(path);
  if (version.Init()) version.GetProductVersion(parts);
}

CAboutDlg::CAboutDlg() : CCommonDlg2(L"AboutDlg.xml", L"关于欧瓦影音") {}

void CAboutDlg::InitWindow() {
  DuiLib::CControlUI* label = FindControl(L"versioninfo");
  if (!label) return;
  const std::wstring folder = app::AppPaths::Get().GetProgramDir();
  WORD shell[4];
  WORD network[4];
  ReadProductVersion(app::AppPaths::JoinPath(folder, L"OrvaPlay.exe"), shell);
  ReadProductVersion(app::AppPaths::JoinPath(folder, L"OrvaNet.exe"), network);
  label->SetText(FormatVersionText(shell, network));
}

void CAboutDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == DuiLib::kNotifyClick && msg.pSender) {
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btnOK") {
      Close(1);
    } else if (name == L"weblink") {
      const std::wstring url(app::AppPaths::WebPageUrl());
      ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);  // a failure is ignored
    }
  }
  CCommonDlg2::Notify(msg);
}
