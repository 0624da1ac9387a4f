#pragma once
// CLabelUI: one text in a font of the window; CTextUI: the same with word
// wrap by default.

#include "duilib/control.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
 public:
  CLabelUI();

  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;

  void SetText(std::wstring_view text) override;
  DWORD GetTextColor() const noexcept { return m_dwTextColor; }
  void SetTextColor(DWORD argb);
  DWORD GetDisabledTextColor() const noexcept { return m_dwDisabledTextColor; }
  void SetDisabledTextColor(DWORD argb);
  int GetFont() const noexcept { return m_iFont; }
  // -1 selects the default font.
  void SetFont(int index);
  const std::wstring& GetFontName() const noexcept { return m_sFontName; }
  // A font by its skin name; wins over the index when it names a font.
  void SetFontName(std::wstring_view name);
  UINT GetTextStyle() const noexcept { return m_uTextStyle; }
  void SetTextStyle(UINT uStyle);
  RECT GetTextPadding() const noexcept { return m_rcTextPadding; }
  void SetTextPadding(RECT rc);
  // Fixes the width to what the text needs (plus text padding), no wider
  // than the maximum width.
  void AutoSize();
  bool IsAutoSize() const noexcept { return m_bAutoSize; }
  // Whether one line of the text is wider than the room the label has now
  // (its place less the text padding): the text shows cut off.
  bool IsTextCut() const;
  void SetAutoSize(bool bAuto) noexcept { m_bAutoSize = bAuto; }

  SIZE EstimateSize(SIZE szAvailable) override;
  void PaintText(HDC hDC) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void RescaleDpi(int oldDpi, int newDpi) override;

 protected:
  HFONT ResolveFont() const;
  // The size the text needs in one line (or wrapped within width when the
  // style asks for word breaks).
  SIZE MeasureText(int width) const;

  DWORD m_dwTextColor = 0;
  DWORD m_dwDisabledTextColor = 0;
  int m_iFont = -1;
  std::wstring m_sFontName;
  UINT m_uTextStyle = DT_VCENTER | DT_SINGLELINE;
  RECT m_rcTextPadding{};
  bool m_bAutoSize = false;
};

class CTextUI : public CLabelUI {
 public:
  CTextUI();
  std::wstring_view GetClass() const override;
  void* GetInterface(std::wstring_view name) override;
};

}  // namespace DuiLib
