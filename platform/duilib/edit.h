#pragma once
// CEditUI: a label that becomes a native EDIT child window while it has the
// focus; the text is taken back when editing ends.

#include "duilib/gdi_handles.h"
#include "duilib/label.h"

namespace DuiLib {

class CEditUI : public CLabelUI {
 public:
  CEditUI();
  ~CEditUI() override;

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  const std::wstring& GetText() const override;
  void SetText(std::wstring_view text) override;
  void SetEnabled(bool bEnable = true) override;
  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void PaintText(HDC hDC) override;

  // Selects characters [start, end); end -1 means to the end of the text.
  // Applied to the native edit when it exists, else when it is created.
  void SetSel(long nStartChar, long nEndChar);
  void SetSelAll() { SetSel(0, -1); }
  bool IsReadOnly() const noexcept { return m_bReadOnly; }
  void SetReadOnly(bool bReadOnly);
  bool IsPasswordMode() const noexcept { return m_bPasswordMode; }
  void SetPasswordMode(bool bPassword) noexcept { m_bPasswordMode = bPassword; }
  UINT GetMaxChar() const noexcept { return m_uMaxChar; }
  void SetMaxChar(UINT uMax);
  HWND GetNativeWindow() const noexcept { return m_hWndEdit; }
  // Colours for the native edit (WM_CTLCOLOREDIT): the control's text and
  // background colours; null when the edit is not this control's.
  HBRUSH PrepareNativeColors(HDC hDC, HWND hWndEdit);
  // The CEditUI that owns a native edit window, or null.
  static CEditUI* FromNativeWindow(HWND hWndEdit) noexcept;

 private:
  static LRESULT CALLBACK EditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  void CreateNativeEdit();
  // Takes the text back and destroys the native edit.
  void EndEdit();
  void SyncTextFromNative() const;

  HWND m_hWndEdit = nullptr;
  WNDPROC m_pfnOldEditProc = nullptr;
  mutable std::wstring m_sLiveText;  // text read back from the native edit
  long m_nSelStart = 0;
  long m_nSelEnd = 0;
  bool m_bSelPending = false;
  bool m_bReadOnly = false;
  bool m_bPasswordMode = false;
  bool m_bEnding = false;
  UINT m_uMaxChar = 4096;  // room for a long link
  UniqueHandle<HBRUSH> m_hNativeBrush;
  DWORD m_dwNativeBrushColor = 0;
};

}  // namespace DuiLib
