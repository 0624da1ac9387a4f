#include "duilib/label.h"

#include <algorithm>
#include <optional>

#include "duilib/gdi_handles.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {

CLabelUI::CLabelUI() = default;

std::wstring_view CLabelUI::GetClass() const { return L"LabelUI"; }

void* CLabelUI::GetInterface(std::wstring_view name) {
  if (name == L"Label") return this;
  return CControlUI::GetInterface(name);
}

void CLabelUI::SetText(std::wstring_view text) {
  if (m_sText == text) return;
  CControlUI::SetText(text);
  if (m_bAutoSize) AutoSize();
}

void CLabelUI::SetTextColor(DWORD argb) {
  m_dwTextColor = argb;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD argb) {
  m_dwDisabledTextColor = argb;
  Invalidate();
}

void CLabelUI::SetFont(int index) {
  m_iFont = index;
  NeedParentUpdate();
}

void CLabelUI::SetFontName(std::wstring_view name) {
  m_sFontName = name;
  NeedParentUpdate();
}

void CLabelUI::SetTextStyle(UINT uStyle) {
  m_uTextStyle = uStyle;
  Invalidate();
}

void CLabelUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  NeedParentUpdate();
}

HFONT CLabelUI::ResolveFont() const {
  if (!m_pManager) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (!m_sFontName.empty()) return m_pManager->GetFont(std::wstring_view(m_sFontName));
  return m_pManager->GetFont(m_iFont);
}

SIZE CLabelUI::MeasureText(int width) const {
  if (m_sText.empty()) return SIZE{0, 0};
  // The manager's measuring DC: no screen DC is taken per measurement.
  std::optional<ScreenDC> screen;
  HDC dc = m_pManager ? m_pManager->GetMeasureDC() : (screen.emplace(), screen->get());
  if (!dc) return SIZE{0, 0};
  ScopedSelect font(dc, ResolveFont());
  UINT style = DT_CALCRECT | DT_NOPREFIX;
  if (m_uTextStyle & DT_WORDBREAK) {
    style |= DT_WORDBREAK;
  } else {
    style |= DT_SINGLELINE;
  }
  RECT rc{0, 0, width > 0 ? width : 9999, 9999};
  ::DrawTextW(dc, m_sText.c_str(), static_cast<int>(m_sText.size()), &rc, style);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CLabelUI::AutoSize() {
  const SIZE text = MeasureText(0);
  long width = text.cx + m_rcTextPadding.left + m_rcTextPadding.right;
  width = std::min(width, m_cxyMax.cx);
  width = std::max(width, m_cxyMin.cx);
  SetFixedWidth(static_cast<int>(width));
}

bool CLabelUI::IsTextCut() const {
  if (m_sText.empty() || (m_uTextStyle & DT_WORDBREAK)) return false;
  const long room = (m_rcItem.right - m_rcItem.left) - m_rcTextPadding.left - m_rcTextPadding.right;
  return MeasureText(0).cx > room;
}

SIZE CLabelUI::EstimateSize(SIZE szAvailable) {
  SIZE sz = m_cxyFixed;
  if (sz.cy == 0 && m_pManager && (m_uTextStyle & DT_WORDBREAK) && !m_sText.empty()) {
    // Wrapped text is as tall as its lines in the offered width.
    int width = sz.cx > 0 ? sz.cx : szAvailable.cx;
    width -= m_rcTextPadding.left + m_rcTextPadding.right;
    if (width > 0) sz.cy = MeasureText(width).cy + m_rcTextPadding.top + m_rcTextPadding.bottom;
  }
  return sz;
}

void CLabelUI::PaintText(HDC hDC) {
  if (m_dwTextColor == 0 && m_pManager) m_dwTextColor = m_pManager->GetDefaultFontColor();
  if (m_dwDisabledTextColor == 0 && m_pManager) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
  if (m_sText.empty()) return;
  RECT rc = RectShrink(m_rcItem, m_rcTextPadding);
  const DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
  if (!m_sFontName.empty()) {
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, std::wstring_view(m_sFontName), m_uTextStyle);
  } else {
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle);
  }
}

void CLabelUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  DWORD color = 0;
  RECT rc{};
  int n = 0;
  auto setHorizontal = [this](UINT align) {
    m_uTextStyle = (m_uTextStyle & ~(DT_LEFT | DT_CENTER | DT_RIGHT)) | align;
  };
  auto setVertical = [this](UINT align) {
    m_uTextStyle = (m_uTextStyle & ~(DT_TOP | DT_VCENTER | DT_BOTTOM)) | align;
  };
  if (name == L"align") {
    if (value.find(L"left") != std::wstring_view::npos) setHorizontal(DT_LEFT);
    if (value.find(L"center") != std::wstring_view::npos) setHorizontal(DT_CENTER);
    if (value.find(L"right") != std::wstring_view::npos) setHorizontal(DT_RIGHT);
    if (value.find(L"top") != std::wstring_view::npos) setVertical(DT_TOP);
    if (value.find(L"vcenter") != std::wstring_view::npos) setVertical(DT_VCENTER);
    if (value.find(L"bottom") != std::wstring_view::npos) setVertical(DT_BOTTOM);
  } else if (name == L"valign") {
    if (value == L"top") setVertical(DT_TOP);
    if (value == L"vcenter" || value == L"center") setVertical(DT_VCENTER);
    if (value == L"bottom") setVertical(DT_BOTTOM);
  } else if (name == L"endellipsis") {
    m_uTextStyle = ParseBool(value) ? (m_uTextStyle | DT_END_ELLIPSIS) : (m_uTextStyle & ~DT_END_ELLIPSIS);
  } else if (name == L"wordbreak") {
    if (ParseBool(value)) {
      m_uTextStyle = (m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK;
    } else {
      m_uTextStyle = (m_uTextStyle & ~DT_WORDBREAK) | DT_SINGLELINE;
    }
  } else if (name == L"font") {
    if (ParseInt(value, n)) {
      SetFont(n);
    } else {
      SetFontName(value);
    }
  } else if (name == L"textcolor") {
    if (ParseColor(value, color)) SetTextColor(color);
  } else if (name == L"disabledtextcolor") {
    if (ParseColor(value, color)) SetDisabledTextColor(color);
  } else if (name == L"textpadding") {
    if (ParseRect(value, rc)) SetTextPadding(ScaleSkin(rc));
  } else if (name == L"autosize") {
    m_bAutoSize = ParseBool(value);
    if (m_bAutoSize) AutoSize();
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

CTextUI::CTextUI() { m_uTextStyle = DT_WORDBREAK | DT_LEFT | DT_TOP; }

std::wstring_view CTextUI::GetClass() const { return L"TextUI"; }

void* CTextUI::GetInterface(std::wstring_view name) {
  if (name == L"Text") return this;
  return CLabelUI::GetInterface(name);
}

void CLabelUI::RescaleDpi(int oldDpi, int newDpi) {
  CControlUI::RescaleDpi(oldDpi, newDpi);
  RECT& pad = m_rcTextPadding;
  pad = RECT{ScaleBetweenDpi(pad.left, oldDpi, newDpi), ScaleBetweenDpi(pad.top, oldDpi, newDpi),
             ScaleBetweenDpi(pad.right, oldDpi, newDpi), ScaleBetweenDpi(pad.bottom, oldDpi, newDpi)};
}

}  // namespace DuiLib
