#pragma once
// The shared part of the shell's small windows: a frameless toolkit window
// whose whole content, caption included, is built from a layout file. The
// layout's caption band drags the window (not over its buttons and edits),
// the skin's round corner clips it, Escape cancels it and Enter presses its
// default button ("btnOK").

#include <string>

#include "duilib/duilib.h"

class CSkinDialog : public DuiLib::CWindowWnd,
                    public DuiLib::INotifyUI,
                    public DuiLib::IDialogBuilderCallback,
                    public DuiLib::IMessageFilterUI {
 public:
  // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION |
  // WS_SYSMENU; the layout's size attribute sizes the window.
  static constexpr DWORD kDialogStyle = 0x96C80000;
  // The layout's default button: Enter presses it, readers hear it as such.
  static constexpr wchar_t kDefaultButtonName[] = L"btnOK";

  // Creates the window owned by owner with the dialog style.
  HWND CreateOwned(HWND owner, const wchar_t* title);
  DuiLib::CPaintManagerUI& Manager() noexcept { return m_pm; }
  DuiLib::CControlUI* FindControl(const wchar_t* name) const { return m_pm.FindControl(std::wstring_view(name)); }

  // CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW
  UINT GetClassStyle() const override { return 0x80B; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  // Enter presses the default button, unless a focused button takes it
  // itself; every other message goes through.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  explicit CSkinDialog(std::wstring layoutFile);
  ~CSkinDialog() override;

  // The button Enter presses: "btnOK" of the layout, when it shows and is enabled.
  virtual DuiLib::CControlUI* DefaultButton() const;
  // Runs once the layout is attached.
  virtual void InitWindow() {}
  virtual LRESULT OnCreate();
  virtual LRESULT OnNcActivate(WPARAM wParam, bool& bHandled);
  virtual LRESULT OnNcHitTest(LPARAM lParam);

  DuiLib::CPaintManagerUI m_pm;
  std::wstring m_sLayoutFile;
};
