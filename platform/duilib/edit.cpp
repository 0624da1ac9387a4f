#include "duilib/edit.h"

#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {

namespace {
constexpr UINT kMsgEndEdit = WM_APP + 0x3B1;
}  // namespace

CEditUI::CEditUI() {
  m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  m_rcTextPadding = RECT{4, 3, 4, 3};
  m_dwBackColor = 0xFFFFFFFF;
}

CEditUI::~CEditUI() {
  if (m_hWndEdit) {
    ::SetWindowLongPtrW(m_hWndEdit, GWLP_USERDATA, 0);
    ::SetWindowLongPtrW(m_hWndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOldEditProc));
    ::DestroyWindow(m_hWndEdit);
    m_hWndEdit = nullptr;
  }
}

std::wstring_view CEditUI::GetClass() const { return L"EditUI"; }

void* CEditUI::GetInterface(std::wstring_view name) {
  if (name == L"Edit") return this;
  return CLabelUI::GetInterface(name);
}

void CEditUI::SyncTextFromNative() const {
  const int len = ::GetWindowTextLengthW(m_hWndEdit);
  m_sLiveText.assign(static_cast<size_t>(len > 0 ? len : 0), L'\0');
  if (len > 0) ::GetWindowTextW(m_hWndEdit, m_sLiveText.data(), len + 1);
}

const std::wstring& CEditUI::GetText() const {
  if (m_hWndEdit) {
    SyncTextFromNative();
    return m_sLiveText;
  }
  return m_sText;
}

void CEditUI::SetText(std::wstring_view text) {
  m_sText = text;
  if (m_hWndEdit) ::SetWindowTextW(m_hWndEdit, m_sText.c_str());
  Invalidate();
}

void CEditUI::SetEnabled(bool bEnable) {
  if (!bEnable) EndEdit();
  CLabelUI::SetEnabled(bEnable);
}

void CEditUI::SetVisible(bool bVisible) {
  if (!bVisible) EndEdit();
  CLabelUI::SetVisible(bVisible);
}

void CEditUI::SetInternVisible(bool bVisible) {
  if (!bVisible) EndEdit();
  CLabelUI::SetInternVisible(bVisible);
}

void CEditUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CLabelUI::SetPos(rc, bNeedInvalidate);
  if (m_hWndEdit) {
    const RECT inner = RectShrink(m_rcItem, m_rcTextPadding);
    ::MoveWindow(m_hWndEdit, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, TRUE);
  }
}

void CEditUI::SetSel(long nStartChar, long nEndChar) {
  m_nSelStart = nStartChar;
  m_nSelEnd = nEndChar;
  if (m_hWndEdit) {
    ::SendMessageW(m_hWndEdit, EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    m_bSelPending = false;
  } else {
    m_bSelPending = true;
  }
}

void CEditUI::SetReadOnly(bool bReadOnly) {
  m_bReadOnly = bReadOnly;
  if (m_hWndEdit) ::SendMessageW(m_hWndEdit, EM_SETREADONLY, bReadOnly ? TRUE : FALSE, 0);
}

void CEditUI::SetMaxChar(UINT uMax) {
  m_uMaxChar = uMax;
  if (m_hWndEdit) ::SendMessageW(m_hWndEdit, EM_LIMITTEXT, uMax, 0);
}

void CEditUI::CreateNativeEdit() {
  if (m_hWndEdit || !m_pManager || !m_pManager->GetPaintWindow() || !IsVisible() || !IsEnabled()) return;
  const RECT inner = RectShrink(m_rcItem, m_rcTextPadding);
  DWORD style = WS_CHILD | ES_AUTOHSCROLL;
  if (m_bPasswordMode) style |= ES_PASSWORD;
  if (m_bReadOnly) style |= ES_READONLY;
  if (m_uTextStyle & DT_CENTER) style |= ES_CENTER;
  if (m_uTextStyle & DT_RIGHT) style |= ES_RIGHT;
  m_hWndEdit = ::CreateWindowExW(0, L"EDIT", m_sText.c_str(), style, inner.left, inner.top, inner.right - inner.left,
                                 inner.bottom - inner.top, m_pManager->GetPaintWindow(), nullptr,
                                 CPaintManagerUI::GetInstance(), nullptr);
  if (!m_hWndEdit) return;
  ::SetWindowLongPtrW(m_hWndEdit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_pfnOldEditProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(m_hWndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CEditUI::EditProc)));
  HFONT font = ResolveFont();
  ::SendMessageW(m_hWndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ::SendMessageW(m_hWndEdit, EM_LIMITTEXT, m_uMaxChar, 0);
  ::ShowWindow(m_hWndEdit, SW_SHOW);
  ::SetFocus(m_hWndEdit);
  if (m_bSelPending) {
    ::SendMessageW(m_hWndEdit, EM_SETSEL, static_cast<WPARAM>(m_nSelStart), static_cast<LPARAM>(m_nSelEnd));
    m_bSelPending = false;
  } else {
    const int len = ::GetWindowTextLengthW(m_hWndEdit);
    ::SendMessageW(m_hWndEdit, EM_SETSEL, static_cast<WPARAM>(len), static_cast<LPARAM>(len));
  }
  Invalidate();
}

void CEditUI::EndEdit() {
  if (!m_hWndEdit || m_bEnding) return;
  m_bEnding = true;
  SyncTextFromNative();
  const bool changed = m_sLiveText != m_sText;
  m_sText = m_sLiveText;
  HWND wnd = m_hWndEdit;
  m_hWndEdit = nullptr;
  // Keys must still reach the window once the edit is gone.
  if (::GetFocus() == wnd && m_pManager && m_pManager->GetPaintWindow()) ::SetFocus(m_pManager->GetPaintWindow());
  ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
  ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOldEditProc));
  ::DestroyWindow(wnd);
  m_bEnding = false;
  Invalidate();
  if (changed && m_pManager) m_pManager->SendNotify(this, kNotifyTextChanged);
}

LRESULT CALLBACK CEditUI::EditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CEditUI*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  const WNDPROC old = self->m_pfnOldEditProc;
  switch (uMsg) {
    case WM_KILLFOCUS:
      // Ending inside the edit's own focus change is unsafe; do it next.
      ::PostMessageW(hWnd, kMsgEndEdit, 0, 0);
      break;
    case kMsgEndEdit:
      if (::GetFocus() != hWnd) {
        self->EndEdit();
        if (self->m_pManager && self->m_pManager->GetFocus() == self) self->m_pManager->SetFocus(nullptr);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        CPaintManagerUI* pm = self->m_pManager;
        self->EndEdit();
        if (pm) pm->SendNotify(self, kNotifyReturn);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == VK_RETURN) return 0;  // no beep
      break;
    case WM_NCDESTROY: {
      // Destroyed with its parent window: keep what was typed.
      self->SyncTextFromNative();
      self->m_sText = self->m_sLiveText;
      self->m_hWndEdit = nullptr;
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      return ::CallWindowProcW(old, hWnd, uMsg, wParam, lParam);
    }
    default:
      break;
  }
  return ::CallWindowProcW(old, hWnd, uMsg, wParam, lParam);
}

CEditUI* CEditUI::FromNativeWindow(HWND hWndEdit) noexcept {
  if (!hWndEdit) return nullptr;
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWndEdit, GWLP_WNDPROC)) != &CEditUI::EditProc) return nullptr;
  return reinterpret_cast<CEditUI*>(::GetWindowLongPtrW(hWndEdit, GWLP_USERDATA));
}

HBRUSH CEditUI::PrepareNativeColors(HDC hDC, HWND hWndEdit) {
  if (hWndEdit != m_hWndEdit || !m_hWndEdit) return nullptr;
  DWORD bk = m_dwBackColor;
  if ((bk >> 24) == 0) bk = 0xFFFFFFFF;  // the native edit cannot show through
  DWORD text = m_dwTextColor;
  if (text == 0 && m_pManager) text = m_pManager->GetDefaultFontColor();
  ::SetTextColor(hDC, CRenderEngine::ToColorRef(text));
  ::SetBkColor(hDC, CRenderEngine::ToColorRef(bk));
  if (!m_hNativeBrush || m_dwNativeBrushColor != bk) {
    m_hNativeBrush.reset(::CreateSolidBrush(CRenderEngine::ToColorRef(bk)));
    m_dwNativeBrushColor = bk;
  }
  return m_hNativeBrush.get();
}

void CEditUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case kEventSetCursor:
      ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      return;
    case kEventSetFocus:
      CLabelUI::DoEvent(event);
      CreateNativeEdit();
      return;
    case kEventKillFocus:
      EndEdit();
      CLabelUI::DoEvent(event);
      return;
    case kEventButtonDown:
    case kEventDblClick:
      if (!m_hWndEdit) CreateNativeEdit();
      return;
    default:
      CLabelUI::DoEvent(event);
  }
}

void CEditUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  int n = 0;
  if (name == L"readonly") {
    SetReadOnly(ParseBool(value));
  } else if (name == L"password") {
    SetPasswordMode(ParseBool(value));
  } else if (name == L"maxchar") {
    if (ParseInt(value, n) && n > 0) SetMaxChar(static_cast<UINT>(n));
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CEditUI::PaintText(HDC hDC) {
  if (m_hWndEdit) return;  // the native edit draws itself
  if (!m_bPasswordMode) {
    CLabelUI::PaintText(hDC);
    return;
  }
  const std::wstring saved = m_sText;
  m_sText.assign(saved.size(), L'*');
  CLabelUI::PaintText(hDC);
  m_sText = saved;
}

}  // namespace DuiLib
