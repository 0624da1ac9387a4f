#include "dialogs/skin_dialog.h"

#include <windowsx.h>

CSkinDialog::CSkinDialog(std::wstring layoutFile) : m_sLayoutFile(std::move(layoutFile)) {}

CSkinDialog::~CSkinDialog() { m_pm.RemovePreMessageFilter(this); }

HWND CSkinDialog::CreateOwned(HWND owner, const wchar_t* title) {
  return Create(owner, title, kDialogStyle, 0, 0, 0, 0, CW_USEDEFAULT);
}

LRESULT CSkinDialog::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT lRes = 0;
  switch (uMsg) {
    case WM_CREATE:
      lRes = OnCreate();
      break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      lRes = 0;  // no frame: the client area is the whole window
      break;
    case WM_NCHITTEST:
      lRes = OnNcHitTest(lParam);
      break;
    case WM_NCACTIVATE:
      lRes = OnNcActivate(wParam, handled);
      break;
    default:
      handled = false;  // WM_SIZE included: the paint manager sets the round-corner region
      break;
  }
  if (handled) return lRes;
  if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CSkinDialog::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
  bHandled = false;
  if (uMsg != WM_KEYDOWN || wParam != VK_RETURN) return 0;
  DuiLib::CControlUI* focus = m_pm.GetFocus();
  if (focus && focus->GetInterface(L"Button")) return 0;  // it presses itself
  if (DuiLib::CControlUI* button = DefaultButton()) {
    bHandled = true;
    button->Activate();
  }
  return 0;
}

DuiLib::CControlUI* CSkinDialog::DefaultButton() const {
  DuiLib::CControlUI* button = FindControl(kDefaultButtonName);
  return button && button->IsVisible() && button->IsEnabled() ? button : nullptr;
}

DuiLib::CControlUI* CSkinDialog::CreateControl(const wchar_t*) { return nullptr; }

void CSkinDialog::Notify(DuiLib::TNotifyUI& msg) {
  // Escape: the paint manager names the window to cancel.
  if (msg.sType == DuiLib::kNotifyCancelDialog && msg.wParam)
    reinterpret_cast<DuiLib::CWindowWnd*>(msg.wParam)->Close(1);
}

LRESULT CSkinDialog::OnCreate() {
  m_pm.Init(m_hWnd);
  m_pm.AddPreMessageFilter(this);
  m_pm.SetDefaultButtonName(kDefaultButtonName);
  DuiLib::CDialogBuilder builder;
  // A layout that cannot be built leaves an empty window.
  DuiLib::CControlUI* root = builder.Create(m_sLayoutFile.c_str(), nullptr, this, &m_pm);
  m_pm.AttachDialog(root);
  m_pm.AddNotifier(this);
  InitWindow();
  return 0;
}

LRESULT CSkinDialog::OnNcActivate(WPARAM wParam, bool& bHandled) {
  if (::IsIconic(m_hWnd)) {
    bHandled = false;
    return 0;
  }
  return wParam == 0 ? TRUE : FALSE;
}

LRESULT CSkinDialog::OnNcHitTest(LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(m_hWnd, &pt);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const RECT caption = m_pm.GetCaptionRect();
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
      pt.y < caption.bottom) {
    // The caption drags the window, except where the user works a control.
    DuiLib::CControlUI* control = m_pm.FindControl(pt);
    if (control && !control->GetInterface(L"Button") && !control->GetInterface(L"Edit")) return HTCAPTION;
  }
  return HTCLIENT;
}
