#include "duilib/notice.h"

#include <utility>

#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"

namespace DuiLib {
namespace {
// At 96 DPI: the room between the text and the link, and the corner.
constexpr int kLinkGap = 12;
constexpr int kCorner = 6;
}  // namespace

CNoticeUI::CNoticeUI() {
  SetVisible(false);
  m_uTextStyle = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
}

CNoticeUI::~CNoticeUI() {
  if (m_pManager) m_pManager->KillTimer(this);
}

std::wstring_view CNoticeUI::GetClass() const { return L"NoticeUI"; }

void* CNoticeUI::GetInterface(std::wstring_view name) {
  if (name == L"Notice") return this;
  return CLabelUI::GetInterface(name);
}

void CNoticeUI::Show(std::wstring_view text, std::wstring_view link_text, std::function<void()> action,
                     UINT show_ms) {
  m_sLinkText = link_text;
  m_fnAction = m_sLinkText.empty() ? std::function<void()>() : std::move(action);
  m_rcLink = RECT{};
  m_uShowMs = show_ms;
  SetText(text);
  if (!IsVisible()) SetVisible(true);
  Invalidate();
  if (m_pManager) m_pManager->SetTimer(this, kHideTimer, show_ms);
}

void CNoticeUI::Dismiss() {
  if (m_pManager) m_pManager->KillTimer(this, kHideTimer);
  m_fnAction = nullptr;
  m_sLinkText.clear();
  m_rcLink = RECT{};
  if (IsVisible()) SetVisible(false);
}

void CNoticeUI::DoEvent(TEventUI& event) {
  if (event.Type == kEventTimer && event.wParam == kHideTimer) {
    Dismiss();
    return;
  }
  if (event.Type == kEventSetCursor && m_fnAction && RectContains(m_rcLink, event.ptMouse)) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return;
  }
  if (event.Type == kEventButtonUp && m_fnAction && RectContains(m_rcLink, event.ptMouse)) {
    // The action may change what the window shows; the notice is done first.
    std::function<void()> action = std::move(m_fnAction);
    Dismiss();
    action();
    return;
  }
  CLabelUI::DoEvent(event);
}

void CNoticeUI::PaintBkColor(HDC hDC) {
  if (m_dwBackColor == 0) return;
  const int inset = m_pManager ? m_pManager->Scale(1) : 1;
  // A flat surface inside the round outline.
  RECT inner = RectShrink(m_rcItem, RECT{inset, inset, inset, inset});
  CRenderEngine::DrawColor(hDC, inner, m_dwBackColor);
}

void CNoticeUI::PaintBorder(HDC hDC) {
  if (m_dwBorderColor == 0) return;
  const int size = m_pManager ? m_pManager->Scale(1) : 1;
  const int corner = m_pManager ? m_pManager->Scale(kCorner) : kCorner;
  CRenderEngine::DrawRoundRect(hDC, m_rcItem, size, SIZE{corner, corner}, m_dwBorderColor);
}

void CNoticeUI::PaintText(HDC hDC) {
  if (!m_pManager) return;
  if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
  RECT area = RectShrink(m_rcItem, m_rcTextPadding);
  m_rcLink = RECT{};
  if (!m_sLinkText.empty()) {
    const SIZE link = CRenderEngine::GetTextSize(hDC, m_pManager, m_sLinkText, m_iFont, DT_SINGLELINE);
    m_rcLink = RECT{area.right - link.cx, area.top, area.right, area.bottom};
    RECT link_rect = m_rcLink;
    DrawIn(hDC, link_rect, m_sLinkText, m_dwLinkColor, DT_SINGLELINE | DT_VCENTER);
    area.right = m_rcLink.left - m_pManager->Scale(kLinkGap);
  }
  if (m_sText.empty() || area.right <= area.left) return;
  DrawIn(hDC, area, m_sText, m_dwTextColor, m_uTextStyle);
}

void CNoticeUI::DrawIn(HDC hDC, RECT& rc, std::wstring_view text, DWORD color, UINT style) const {
  if (!m_sFontName.empty()) {
    CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, std::wstring_view(m_sFontName), style);
  } else {
    CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, m_iFont, style);
  }
}

void CNoticeUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
  if (name == L"linkcolor") {
    DWORD color = 0;
    if (ParseColor(value, color)) m_dwLinkColor = color;
    return;
  }
  CLabelUI::SetAttribute(name, value);
}

}  // namespace DuiLib
