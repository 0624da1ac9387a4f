#include "locallist/label_ex_in_local.h"


#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "locallist/row_look.h"

namespace {

// At 96 DPI: room kept at the right of a name that does not fit, and how far
// left of the text area the glyph sits, in the row's inset.
constexpr int kNameRightGap = 14;
constexpr int kGlyphLeftShift = 3;

constexpr wchar_t kPlayGlyph[] = L"Play_tw.png";
constexpr wchar_t kPauseGlyph[] = L"pause_tw.png";
constexpr wchar_t kFailedGlyph[] = L"failed_tw.png";

}  // namespace

void CLabelExInLocal::PaintText(HDC hDC) {
  if (m_pManager) {
    if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
    if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
  }
  if (m_sText.empty()) {
    cut_off_ = false;
    return;
  }

  const RECT area = DuiLib::RectShrink(m_rcItem, m_rcTextPadding);
  const SIZE text = DuiLib::CRenderEngine::GetTextSize(hDC, m_pManager, m_sText, -1,
                                                       DT_SINGLELINE | DT_VCENTER);
  if (!m_pManager) return;
  const int right_gap = m_pManager->Scale(kNameRightGap);
  const int area_width = area.right - area.left;
  fitsWidth = (area_width - right_gap > text.cx) ? 1 : 0;
  RECT text_rect = area;
  text_rect.right = fitsWidth ? area.left + text.cx : area.right - right_gap;

  const wchar_t* glyph_file = nullptr;
  if (glyphStatus == locallist::PlayStatusPlaying) glyph_file = kPlayGlyph;
  if (glyphStatus == locallist::PlayStatusPaused) glyph_file = kPauseGlyph;
  if (glyphStatus == locallist::PlayStatusFailed) glyph_file = kFailedGlyph;
  // The 1x file gives the glyph's size; the window draws it scaled, from the
  // @2x file above 125 %.
  if (const DuiLib::TImageInfo* glyph = glyph_file ? m_pManager->GetImageEx(glyph_file) : nullptr) {
    const int width = m_pManager->Scale(glyph->nX);
    const int height = m_pManager->Scale(glyph->nY);
    const int left = area.left - m_pManager->Scale(kGlyphLeftShift);
    const int top = area.top + ((area.bottom - area.top) - height) / 2;
    const RECT dest{left, top, left + width, top + height};
    DuiLib::CRenderEngine::DrawImageString(hDC, m_pManager, dest, m_rcPaint, glyph_file);
    text_rect = RECT{area.left + width, area.top, area.right, area.bottom};
  }
  cut_off_ = text.cx > text_rect.right - text_rect.left;
  DuiLib::CRenderEngine::DrawText(hDC, m_pManager, text_rect, m_sText, m_dwTextColor,
                                  std::wstring_view(L"skinDefault"),
                                  m_uTextStyle | DT_SINGLELINE | DT_VCENTER);
}
