#pragma once
// CAddURLDlg: asks for a playable link. Its owner (the local list) handles
// its buttons and reads "addr_edit" on OK.

#include "dialogs/common_dlg.h"

class CAddURLDlg : public CCommondlg {
 public:
  static constexpr wchar_t kLayout[] = L"LocalListRes/add_url_dlg.xml";
  static constexpr wchar_t kTitle[] = L"添加欧瓦影音播放地址";
  // Long links (signed download links) must fit.
  static constexpr UINT kMaxLinkLength = 8192;

  CAddURLDlg();

  // Creates the window owned by owner, hands its clicks to ownerNotify and,
  // when the layout has "commondlg", centres it and runs its modal loop.
  // The code it was closed with; 0 when it did not run.
  UINT Run(HWND owner, DuiLib::INotifyUI* ownerNotify);
  // The text of "addr_edit"; empty without it.
  std::wstring GetLink() const;

 protected:
  void InitWindow() override;
  // The edit has the focus with its whole text selected.
  void OnModalShown() override;
};
