#include "locallist/label_ex_in_local.h"

#include <memory>

#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "locallist/row_look.h"

namespace {

// Room kept at the right of a name that does not fit.
constexpr int kNameRightGap = 14;
// The glyph sits this far left of the text area, in the row's inset.
constexpr int kGlyphLeftShift = 3;

struct PlayGlyphs {
  std::unique_ptr<DuiLib::TImageInfo> play;
  std::unique_ptr<DuiLib::TImageInfo> pause;
};

// Loaded once for the process; a missing image leaves both null for good.
const PlayGlyphs& Glyphs() {
  static const PlayGlyphs glyphs = [] {
    PlayGlyphs g;
    g.play = DuiLib::CRenderEngine::LoadImage(L"Play_tw.png");
    g.pause = DuiLib::CRenderEngine::LoadImage(L"pause_tw.png");
    if (!g.play || !g.pause) g = PlayGlyphs{};
    return g;
  }();
  return glyphs;
}

}  // namespace

void CLabelExInLocal::PaintText(HDC hDC) {
  if (m_pManager) {
    if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
    if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
  }
  if (m_sText.empty()) return;

  const RECT area = DuiLib::RectShrink(m_rcItem, m_rcTextPadding);
  const SIZE text = DuiLib::CRenderEngine::GetTextSize(hDC, m_pManager, m_sText, -1,
                                                       DT_SINGLELINE | DT_VCENTER);
  const PlayGlyphs& glyphs = Glyphs();
  if (!glyphs.play) return;

  const int area_width = area.right - area.left;
  fitsWidth = (area_width - kNameRightGap > text.cx) ? 1 : 0;
  RECT text_rect = area;
  text_rect.right = fitsWidth ? area.left + text.cx : area.right - kNameRightGap;

  const DuiLib::TImageInfo* glyph = nullptr;
  if (glyphStatus == locallist::PlayStatusPlaying) glyph = glyphs.play.get();
  if (glyphStatus == locallist::PlayStatusPaused) glyph = glyphs.pause.get();
  if (glyph) {
    const int top = area.top + ((area.bottom - area.top) - glyph->nY) / 2;
    const RECT dest{area.left - kGlyphLeftShift, top, area.left - kGlyphLeftShift + glyph->nX, top + glyph->nY};
    const RECT source{0, 0, glyph->nX, glyph->nY};
    const RECT corners{1, 1, 1, 1};
    DuiLib::CRenderEngine::DrawImage(hDC, glyph->hBitmap.get(), dest, m_rcPaint, source, corners, true, 255);
    text_rect = RECT{area.left + glyph->nX, area.top, area.right, area.bottom};
  }
  DuiLib::CRenderEngine::DrawText(hDC, m_pManager, text_rect, m_sText, m_dwTextColor,
                                  std::wstring_view(L"skinDefault"),
                                  m_uTextStyle | DT_SINGLELINE | DT_VCENTER);
}
