#include "duilib/render_engine.h"

#include <algorithm>
#include <vector>

#include "base/logging.h"
#include "duilib/image_decoder.h"
#include "duilib/paint_manager.h"
#include "duilib/skin_path.h"

namespace DuiLib {

namespace {

// Reads key='value' pairs; returns false when the text is not of that form.
template <typename F>
bool ForEachPair(std::wstring_view s, F&& f) {
  size_t i = 0;
  bool any = false;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
    if (i >= s.size()) break;
    const size_t keyStart = i;
    while (i < s.size() && s[i] != L'=' && s[i] != L' ') ++i;
    const std::wstring_view key = s.substr(keyStart, i - keyStart);
    while (i < s.size() && s[i] == L' ') ++i;
    if (i >= s.size() || s[i] != L'=') return false;
    ++i;
    while (i < s.size() && s[i] == L' ') ++i;
    if (i >= s.size() || (s[i] != L'\'' && s[i] != L'"')) return false;
    const wchar_t quote = s[i++];
    const size_t valueStart = i;
    while (i < s.size() && s[i] != quote) ++i;
    if (i >= s.size()) return false;
    f(key, s.substr(valueStart, i - valueStart));
    any = true;
    ++i;
  }
  return any;
}

bool ApplyPairs(std::wstring_view desc, TDrawInfo& info) {
  bool ok = true;
  const bool parsed = ForEachPair(desc, [&](std::wstring_view key, std::wstring_view value) {
    int n = 0;
    if (key == L"file" || key == L"res") {
      info.sFile = value;
    } else if (key == L"restype") {
      info.sResType = value;
    } else if (key == L"dest") {
      info.bHasDest = ParseRect(value, info.rcDest);
      ok = ok && info.bHasDest;
    } else if (key == L"source") {
      info.bHasSource = ParseRect(value, info.rcSource);
      ok = ok && info.bHasSource;
    } else if (key == L"corner") {
      ok = ParseRect(value, info.rcCorner) && ok;
    } else if (key == L"mask") {
      ok = ParseColor(value, info.dwMask) && ok;
    } else if (key == L"fade") {
      if (ParseInt(value, n)) info.uFade = static_cast<BYTE>(std::clamp(n, 0, 255));
      else ok = false;
    } else if (key == L"hole") {
      info.bHole = ParseBool(value);
    } else if (key == L"xtiled") {
      info.bXTiled = ParseBool(value);
    } else if (key == L"ytiled") {
      info.bYTiled = ParseBool(value);
    }
  });
  return parsed && ok;
}

}  // namespace

bool CRenderEngine::ParseImageDescription(std::wstring_view desc, TDrawInfo& out) {
  TDrawInfo info;
  while (!desc.empty() && desc.front() == L' ') desc.remove_prefix(1);
  while (!desc.empty() && desc.back() == L' ') desc.remove_suffix(1);
  if (desc.empty()) return false;
  if (desc.find(L'=') == std::wstring_view::npos) {
    info.sFile = desc;  // a bare file name
  } else if (!ApplyPairs(desc, info) || info.sFile.empty()) {
    return false;
  }
  out = std::move(info);
  return true;
}

std::unique_ptr<TImageInfo> CRenderEngine::LoadImage(std::wstring_view file, const wchar_t* type, DWORD mask) {
  if (file.empty()) return nullptr;
  const std::wstring path = ResolveSkinFile(file);
  DecodedImage decoded;
  std::wstring reason;
  if (!DecodeImageFile(path, &decoded, &reason)) {
    LOG_ERROR_MSG(L"Image not loaded, it " + reason + L": " + path);
    return nullptr;
  }
  const UINT width = decoded.width;
  const UINT height = decoded.height;
  void* bits = nullptr;
  auto info = std::make_unique<TImageInfo>();
  info->hBitmap.reset(CreateDib32(nullptr, static_cast<int>(width), static_cast<int>(height), &bits));
  if (!info->hBitmap || !bits) {
    LOG_ERROR_MSG(L"No memory for image: " + path);
    return nullptr;
  }
  // Premultiply so AlphaBlend can use the per-pixel alpha.
  bool anyAlpha = false;
  const BYTE* src = decoded.bgra.data();
  auto* dst = static_cast<BYTE*>(bits);
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i, src += 4, dst += 4) {
    BYTE b = src[0], g = src[1], r = src[2], a = src[3];
    if (mask != 0 && RGB(r, g, b) == RGB((mask >> 16) & 0xFF, (mask >> 8) & 0xFF, mask & 0xFF)) a = 0;
    if (a < 255) anyAlpha = true;
    dst[0] = static_cast<BYTE>(b * a / 255);
    dst[1] = static_cast<BYTE>(g * a / 255);
    dst[2] = static_cast<BYTE>(r * a / 255);
    dst[3] = a;
  }
  info->nX = static_cast<int>(width);
  info->nY = static_cast<int>(height);
  info->bAlpha = anyAlpha;
  info->dwMask = mask;
  if (type) info->sResType = type;
  return info;
}

namespace {

// Drawing objects kept for the thread (GDI objects belong to the thread
// that paints): a DC for source bitmaps, a one-pixel surface for
// translucent fills, and pens by colour and width. Painting makes none of
// them per call.
class Scratch {
 public:
  static Scratch& ForThread() {
    thread_local Scratch scratch;
    return scratch;
  }
  HDC SourceDC() {
    if (!source_) source_.reset(::CreateCompatibleDC(nullptr));
    return source_.get();
  }
  // The DC of a 1x1 premultiplied pixel of argb (alpha below 255).
  HDC Pixel(DWORD argb) {
    if (!pixelDc_) {
      pixelDc_.reset(::CreateCompatibleDC(nullptr));
      pixel_.reset(CreateDib32(pixelDc_.get(), 1, 1, &bits_));
      if (!pixelDc_ || !pixel_ || !bits_) {
        pixel_.reset();
        pixelDc_.reset();
        bits_ = nullptr;
        return nullptr;
      }
      ::SelectObject(pixelDc_.get(), pixel_.get());  // stays selected for the thread's life
      color_ = 0;
    }
    if (argb != color_) {
      const BYTE alpha = static_cast<BYTE>(argb >> 24);
      ::GdiFlush();  // pending drawing may still read the old pixel
      auto* p = static_cast<BYTE*>(bits_);
      p[0] = static_cast<BYTE>((argb & 0xFF) * alpha / 255);
      p[1] = static_cast<BYTE>(((argb >> 8) & 0xFF) * alpha / 255);
      p[2] = static_cast<BYTE>(((argb >> 16) & 0xFF) * alpha / 255);
      p[3] = alpha;
      color_ = argb;
    }
    return pixelDc_.get();
  }
  HPEN Pen(int style, int width, COLORREF color) {
    for (const PenEntry& e : pens_)
      if (e.style == style && e.width == width && e.color == color) return e.pen.get();
    if (pens_.size() >= kMaxPens) pens_.erase(pens_.begin());
    pens_.push_back(PenEntry{style, width, color, UniqueHandle<HPEN>(::CreatePen(style, width, color))});
    return pens_.back().pen.get();
  }

 private:
  struct PenEntry {
    int style;
    int width;
    COLORREF color;
    UniqueHandle<HPEN> pen;
  };
  static constexpr size_t kMaxPens = 16;
  UniqueHandle<HDC> source_;
  UniqueHandle<HBITMAP> pixel_;  // before its DC: the DC lets go of it first
  UniqueHandle<HDC> pixelDc_;
  void* bits_ = nullptr;
  DWORD color_ = 0;
  std::vector<PenEntry> pens_;
};

void Blit(HDC hDC, HDC src, const RECT& d, const RECT& s, bool alpha, BYTE fade) {
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  if (alpha || fade < 255) {
    BLENDFUNCTION bf{AC_SRC_OVER, 0, fade, static_cast<BYTE>(alpha ? AC_SRC_ALPHA : 0)};
    ::AlphaBlend(hDC, d.left, d.top, dw, dh, src, s.left, s.top, sw, sh, bf);
  } else if (dw == sw && dh == sh) {
    ::BitBlt(hDC, d.left, d.top, dw, dh, src, s.left, s.top, SRCCOPY);
  } else {
    ::StretchBlt(hDC, d.left, d.top, dw, dh, src, s.left, s.top, sw, sh, SRCCOPY);
  }
}

// Fills d with copies of s (or stretches along an axis that is not tiled).
void Tile(HDC hDC, HDC src, const RECT& d, const RECT& s, bool alpha, BYTE fade, bool xtiled, bool ytiled) {
  if (!xtiled && !ytiled) {
    Blit(hDC, src, d, s, alpha, fade);
    return;
  }
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  if (sw <= 0 || sh <= 0) return;
  const int stepX = xtiled ? sw : d.right - d.left;
  const int stepY = ytiled ? sh : d.bottom - d.top;
  if (stepX <= 0 || stepY <= 0) return;
  for (int y = d.top; y < d.bottom; y += stepY) {
    for (int x = d.left; x < d.right; x += stepX) {
      RECT cell{x, y, std::min<int>(x + stepX, d.right), std::min<int>(y + stepY, d.bottom)};
      RECT part = s;
      if (xtiled) part.right = part.left + (cell.right - cell.left);
      if (ytiled) part.bottom = part.top + (cell.bottom - cell.top);
      Blit(hDC, src, cell, part, alpha, fade);
    }
  }
}

}  // namespace

void CRenderEngine::DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rc, const RECT& rcPaint, const RECT& rcBmpPart,
                              const RECT& rcCorners, bool alphaChannel, BYTE uFade, bool hole, bool xtiled,
                              bool ytiled) {
  DrawImage(hDC, hBitmap, rc, rcPaint, rcBmpPart, rcCorners, rcCorners, alphaChannel, uFade, hole, xtiled, ytiled);
}

void CRenderEngine::DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rc, const RECT& rcPaint, const RECT& rcBmpPart,
                              const RECT& rcBmpCorners, const RECT& rcDestCorners, bool alphaChannel, BYTE uFade,
                              bool hole, bool xtiled, bool ytiled) {
  if (!hDC || !hBitmap) return;
  RECT visible{};
  if (!::IntersectRect(&visible, &rc, &rcPaint)) return;
  HDC source = Scratch::ForThread().SourceDC();
  if (!source) return;
  ScopedSelect select(source, hBitmap);
  // Clipped only when the image reaches outside what is being painted.
  const bool clip = !RectEquals(visible, rc);
  const int saved = clip ? ::SaveDC(hDC) : 0;
  if (clip) ::IntersectClipRect(hDC, visible.left, visible.top, visible.right, visible.bottom);
  const int oldStretch = ::SetStretchBltMode(hDC, COLORONCOLOR);

  const RECT& c = rcDestCorners;  // on the screen
  const RECT& k = rcBmpCorners;   // in the bitmap
  const RECT& s = rcBmpPart;
  const long dl = rc.left, dt = rc.top, dr = rc.right, db = rc.bottom;
  // Middle, then the four edges, then the four corners.
  if (!hole) {
    Tile(hDC, source, RECT{dl + c.left, dt + c.top, dr - c.right, db - c.bottom},
         RECT{s.left + k.left, s.top + k.top, s.right - k.right, s.bottom - k.bottom}, alphaChannel, uFade, xtiled,
         ytiled);
  }
  if (c.left || c.top || c.right || c.bottom) {
    Blit(hDC, source, RECT{dl + c.left, dt, dr - c.right, dt + c.top},
         RECT{s.left + k.left, s.top, s.right - k.right, s.top + k.top}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dl + c.left, db - c.bottom, dr - c.right, db},
         RECT{s.left + k.left, s.bottom - k.bottom, s.right - k.right, s.bottom}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dl, dt + c.top, dl + c.left, db - c.bottom},
         RECT{s.left, s.top + k.top, s.left + k.left, s.bottom - k.bottom}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dr - c.right, dt + c.top, dr, db - c.bottom},
         RECT{s.right - k.right, s.top + k.top, s.right, s.bottom - k.bottom}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dl, dt, dl + c.left, dt + c.top}, RECT{s.left, s.top, s.left + k.left, s.top + k.top},
         alphaChannel, uFade);
    Blit(hDC, source, RECT{dr - c.right, dt, dr, dt + c.top},
         RECT{s.right - k.right, s.top, s.right, s.top + k.top}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dl, db - c.bottom, dl + c.left, db},
         RECT{s.left, s.bottom - k.bottom, s.left + k.left, s.bottom}, alphaChannel, uFade);
    Blit(hDC, source, RECT{dr - c.right, db - c.bottom, dr, db},
         RECT{s.right - k.right, s.bottom - k.bottom, s.right, s.bottom}, alphaChannel, uFade);
  }
  if (oldStretch) ::SetStretchBltMode(hDC, oldStretch);
  if (clip) ::RestoreDC(hDC, saved);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    std::wstring_view desc, std::wstring_view modify) {
  TDrawInfo info;
  if (!ParseImageDescription(desc, modify, info)) return false;
  return DrawImageInfo(hDC, pManager, rcItem, rcPaint, info);
}

bool CRenderEngine::ParseImageDescription(std::wstring_view desc, std::wstring_view modify, TDrawInfo& out) {
  TDrawInfo info;
  if (!ParseImageDescription(desc, info)) return false;
  if (!modify.empty() && !ApplyPairs(modify, info)) return false;
  out = std::move(info);
  return true;
}

bool CRenderEngine::DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                  const TDrawInfo& info) {
  if (!pManager) return false;
  // Pixels of the file per pixel of the 1x art.
  int factor = 1;
  const TImageInfo* image = nullptr;
  if (pManager->GetDpi() * 4 > kDefaultDpi * 5) {
    image = pManager->GetDoubleSizeImage(info.sFile, info.sResType, info.dwMask);
    if (image && image->hBitmap) factor = 2;
  }
  if (factor == 1) image = pManager->GetImageEx(info.sFile, info.sResType, info.dwMask);
  if (!image || !image->hBitmap) return false;
  auto times = [factor](const RECT& rc) {
    return RECT{rc.left * factor, rc.top * factor, rc.right * factor, rc.bottom * factor};
  };

  RECT dest = rcItem;
  if (info.bHasDest) {
    const RECT d = pManager->Scale(info.rcDest);
    dest = RECT{rcItem.left + d.left, rcItem.top + d.top, rcItem.left + d.right, rcItem.top + d.bottom};
    dest.right = std::min(dest.right, rcItem.right);
    dest.bottom = std::min(dest.bottom, rcItem.bottom);
  }
  RECT source{0, 0, image->nX, image->nY};
  if (info.bHasSource) {
    source = times(info.rcSource);
    source.left = std::clamp<long>(source.left, 0, image->nX);
    source.right = std::clamp<long>(source.right, source.left, image->nX);
    source.top = std::clamp<long>(source.top, 0, image->nY);
    source.bottom = std::clamp<long>(source.bottom, source.top, image->nY);
  }
  RECT visible{};
  if (!::IntersectRect(&visible, &dest, &rcPaint)) return true;  // nothing of it needs painting
  DrawImage(hDC, image->hBitmap.get(), dest, rcPaint, source, times(info.rcCorner), pManager->Scale(info.rcCorner),
            image->bAlpha, info.uFade, info.bHole, info.bXTiled, info.bYTiled);
  return true;
}

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD argb) {
  const BYTE alpha = static_cast<BYTE>(argb >> 24);
  if (alpha == 0 || RectIsEmpty(rc)) return;
  if (alpha == 255) {
    ::SetBkColor(hDC, ToColorRef(argb));
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    return;
  }
  // One premultiplied pixel stretched over the rectangle.
  HDC pixel = Scratch::ForThread().Pixel(argb);
  if (!pixel) return;
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, pixel, 0, 0, 1, 1, bf);
}

void CRenderEngine::DrawRect(HDC hDC, const RECT& rc, int size, DWORD argb) {
  if (size <= 0) return;
  ScopedSelect selectPen(hDC, Scratch::ForThread().Pen(PS_SOLID | PS_INSIDEFRAME, size, ToColorRef(argb)));
  ScopedSelect selectBrush(hDC, ::GetStockObject(HOLLOW_BRUSH));
  ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
}

void CRenderEngine::DrawRoundRect(HDC hDC, const RECT& rc, int size, SIZE corner, DWORD argb) {
  if (size <= 0) return;
  ScopedSelect selectPen(hDC, Scratch::ForThread().Pen(PS_SOLID | PS_INSIDEFRAME, size, ToColorRef(argb)));
  ScopedSelect selectBrush(hDC, ::GetStockObject(HOLLOW_BRUSH));
  ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, corner.cx, corner.cy);
}

void CRenderEngine::DrawLine(HDC hDC, const RECT& rc, int size, DWORD argb) {
  ScopedSelect selectPen(hDC, Scratch::ForThread().Pen(PS_SOLID, size, ToColorRef(argb)));
  ::MoveToEx(hDC, rc.left, rc.top, nullptr);
  ::LineTo(hDC, rc.right, rc.bottom);
}

namespace {
void DrawTextWithFont(HDC hDC, HFONT font, RECT& rc, std::wstring_view text, DWORD argb, UINT uStyle) {
  if (!hDC || text.empty()) {
    if (uStyle & DT_CALCRECT) rc.right = rc.left, rc.bottom = rc.top;
    return;
  }
  ::SetBkMode(hDC, TRANSPARENT);
  ::SetTextColor(hDC, CRenderEngine::ToColorRef(argb));
  ScopedSelect select(hDC, font);
  ::DrawTextW(hDC, text.data(), static_cast<int>(text.size()), &rc, uStyle | DT_NOPREFIX);
}
}  // namespace

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                             int iFont, UINT uStyle) {
  HFONT font = pManager ? pManager->GetFont(iFont) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  DrawTextWithFont(hDC, font, rc, text, argb, uStyle);
}

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                             std::wstring_view fontName, UINT uStyle) {
  HFONT font = pManager ? pManager->GetFont(fontName) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  DrawTextWithFont(hDC, font, rc, text, argb, uStyle);
}

std::wstring CRenderEngine::StripMarkup(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  static constexpr struct {
    std::wstring_view entity;
    wchar_t ch;
  } kEntities[] = {{L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&amp;", L'&'}, {L"&quot;", L'"'}, {L"&nbsp;", L' '}};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'<') {
      const size_t close = text.find(L'>', i);
      if (close != std::wstring_view::npos) {
        i = close;
        continue;
      }
    } else if (text[i] == L'&') {
      bool matched = false;
      for (const auto& e : kEntities) {
        if (text.substr(i, e.entity.size()) == e.entity) {
          out += e.ch;
          i += e.entity.size() - 1;
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    out += text[i];
  }
  return out;
}

void CRenderEngine::DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                                 int iFont, UINT uStyle) {
  DrawText(hDC, pManager, rc, StripMarkup(text), argb, iFont, uStyle);
}

SIZE CRenderEngine::GetTextSize(HDC hDC, CPaintManagerUI* pManager, std::wstring_view text, int iFont, UINT uStyle) {
  if (!hDC && pManager) hDC = pManager->GetMeasureDC();
  RECT rc{0, 0, 9999, 9999};
  DrawText(hDC, pManager, rc, text, 0, iFont, (uStyle | DT_CALCRECT) & ~DT_WORDBREAK);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace DuiLib
