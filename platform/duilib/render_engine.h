#pragma once
// CRenderEngine: drawing primitives over GDI (text, colours, borders) and
// GDI+ (loading images into premultiplied 32-bit bitmaps).

#include <memory>
#include <string>
#include <string_view>

#include "duilib/gdi_handles.h"
#include "duilib/ui_defs.h"

namespace DuiLib {

// A decoded image: a top-down 32-bit DIB with premultiplied alpha.
struct TImageInfo {
  UniqueHandle<HBITMAP> hBitmap;
  int nX = 0;
  int nY = 0;
  bool bAlpha = false;  // some pixel is not fully opaque
  std::wstring sResType;
  DWORD dwMask = 0;
};

// One parsed image description (see skin/README.md for the syntax).
struct TDrawInfo {
  std::wstring sFile;
  std::wstring sResType;
  RECT rcDest{};       // relative to the control; used when bHasDest
  RECT rcSource{};     // part of the image; whole image unless bHasSource
  RECT rcCorner{};     // nine-grid corners that are not stretched
  DWORD dwMask = 0;    // colour made transparent (0xFFRRGGBB) when non-zero
  BYTE uFade = 255;
  bool bHole = false;  // leave the middle cell out
  bool bXTiled = false;
  bool bYTiled = false;
  bool bHasDest = false;
  bool bHasSource = false;
};

class CPaintManagerUI;

class CRenderEngine {
 public:
  // Parses "file.png" or "file='a.png' source='0,0,14,16' corner='1,1,1,1' ...".
  static bool ParseImageDescription(std::wstring_view desc, TDrawInfo& out);

  // Loads an image file (PNG, BMP, JPEG, GIF). Relative names are looked up
  // in the skin folder first, then as given. A non-zero mask makes that
  // colour transparent. Null (and a logged error) on any failure.
  static std::unique_ptr<TImageInfo> LoadImage(std::wstring_view file, const wchar_t* type = nullptr,
                                               DWORD mask = 0);

  // Draws part rcBmpPart of a bitmap into rc, keeping the corners rcCorners
  // unstretched; only what falls inside rcPaint is drawn.
  static void DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rc, const RECT& rcPaint, const RECT& rcBmpPart,
                        const RECT& rcCorners, bool alphaChannel, BYTE uFade = 255, bool hole = false,
                        bool xtiled = false, bool ytiled = false);
  // The same with corners of different sizes in the bitmap (rcBmpCorners)
  // and on the screen (rcDestCorners): an image drawn at another scale.
  static void DrawImage(HDC hDC, HBITMAP hBitmap, const RECT& rc, const RECT& rcPaint, const RECT& rcBmpPart,
                        const RECT& rcBmpCorners, const RECT& rcDestCorners, bool alphaChannel, BYTE uFade,
                        bool hole, bool xtiled, bool ytiled);
  // Draws an image description over rcItem; modify overrides single fields
  // (for example "dest='0,0,8,8'"). False when nothing could be drawn. On a
  // window above 125 % the "name@2x.ext" file is used when there is one;
  // dest and corner are skin lengths (scaled), source and corner are pixels
  // of the 1x file (doubled for a @2x file).
  static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                              std::wstring_view desc, std::wstring_view modify = {});
  // The same for a description parsed beforehand (a control keeps its own).
  static bool DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                            const TDrawInfo& info);
  // Parses desc and applies modify over it; false when either is malformed.
  static bool ParseImageDescription(std::wstring_view desc, std::wstring_view modify, TDrawInfo& out);

  // Fills rc with an ARGB colour, blending when it is not opaque.
  static void DrawColor(HDC hDC, const RECT& rc, DWORD argb);
  static void DrawRect(HDC hDC, const RECT& rc, int size, DWORD argb);
  // An outline with round corners (the ellipse of a window's round corner),
  // inside rc: it follows the edge of a window region made with the same
  // corner.
  static void DrawRoundRect(HDC hDC, const RECT& rc, int size, SIZE corner, DWORD argb);
  static void DrawLine(HDC hDC, const RECT& rc, int size, DWORD argb);

  // Draws text with a font of the manager (by id, -1 for the default, or by
  // skin name). DT_CALCRECT in style measures into rc without drawing.
  static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                       int iFont, UINT uStyle);
  static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                       std::wstring_view fontName, UINT uStyle);
  // Text with markup: tags are left out and the entities &lt; &gt; &amp;
  // &quot; &nbsp; decoded; the rest draws as DrawText does.
  static void DrawHtmlText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, std::wstring_view text, DWORD argb,
                           int iFont, UINT uStyle);
  static std::wstring StripMarkup(std::wstring_view text);
  // Width and height of one line of text in a font of the manager.
  static SIZE GetTextSize(HDC hDC, CPaintManagerUI* pManager, std::wstring_view text, int iFont, UINT uStyle);

  static COLORREF ToColorRef(DWORD argb) noexcept {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
};

}  // namespace DuiLib
