#pragma once
// CCommondlg: the base of the shell's message box and of the add-link
// dialog. Every click goes to the owner's notifier (m_pOwnerNotify), which
// closes the dialog; the dialog never closes itself on a click. Its
// "commondlg" control gets the common background image. The object is the
// caller's: a modal run returns once the window is gone.

#include <string>
#include <string_view>

#include "dialogs/skin_dialog.h"

class CCommondlg : public CSkinDialog {
 public:
  explicit CCommondlg(std::wstring layoutFile);

  // Receives every click of the dialog; not owned, none until set.
  DuiLib::INotifyUI* m_pOwnerNotify = nullptr;

  // Shows the window, disables its owner and runs until the window is gone;
  // returns the code given to Close. A quit message ends the loop: the
  // window is destroyed and the quit is posted again (code 0).
  UINT RunModalLoop();

  const wchar_t* GetWindowClassName() const override { return L"UICommondlg"; }
  void OnFinalMessage(HWND hWnd) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  // Background of "commondlg".
  void InitWindow() override;
  // Runs once the modal loop has shown the window.
  virtual void OnModalShown() {}
};

inline constexpr wchar_t kDialogBackgroundImage[] = L"LocalListRes/soft_windows_bg.png";

// The background description with the common image in place of the
// skin's: in a description of the form "file='x.png' corner='...'" the file
// name is replaced and the rest kept; a bare file name is replaced whole.
// Without the common image the description stays as it is.
std::wstring ReplaceBackgroundImage(std::wstring_view desc, std::wstring_view replacement, bool replacementExists);
