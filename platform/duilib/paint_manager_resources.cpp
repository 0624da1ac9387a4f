// The resources of a window's paint manager: fonts, images and default
// attribute lists, each falling back to the parent manager's.

#include <algorithm>
#include <cstdlib>

#include "base/logging.h"
#include "duilib/gdi_handles.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "duilib/skin_path.h"

namespace DuiLib {

namespace {

void FillFontMetrics(TFontInfo& info) {
  ScreenDC screen;
  if (!screen.get()) return;
  ScopedSelect select(screen.get(), info.hFont.get());
  ::GetTextMetricsW(screen.get(), &info.tm);
}

// size is the skin's (pixels at 96 DPI); the font is made for dpi.
std::unique_ptr<TFontInfo> MakeFont(std::wstring_view face, int size, bool bold, bool underline, bool italic,
                                    int dpi) {
  LOGFONTW lf{};
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  face.copy(lf.lfFaceName, n);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = -ScaleByDpi(size, dpi);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfQuality = DEFAULT_QUALITY;
  auto info = std::make_unique<TFontInfo>();
  info->hFont.reset(::CreateFontIndirectW(&lf));
  if (!info->hFont) return nullptr;
  info->sFontName = std::wstring(face);
  info->iSize = size;
  info->bBold = bold;
  info->bUnderline = underline;
  info->bItalic = italic;
  FillFontMetrics(*info);
  return info;
}

}  // namespace

const TFontInfo* CPaintManagerUI::GetDefaultFontInfo() {
  if (!m_defaultFont) {
    if (m_pParentResourcePM) return m_pParentResourcePM->GetDefaultFontInfo();
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    std::wstring face = L"Microsoft YaHei";
    int size = 12;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) && ncm.lfMessageFont.lfFaceName[0]) {
      face = ncm.lfMessageFont.lfFaceName;
      // The system gives its own DPI's pixels; kept here as 96-DPI ones.
      const int systemDpi = GetWindowDpi(nullptr);
      size = std::max<int>(12, ScaleBetweenDpi(std::abs(ncm.lfMessageFont.lfHeight), systemDpi, kDefaultDpi));
    }
    m_defaultFont = MakeFont(face, size, false, false, false, m_nDpi);
  }
  return m_defaultFont.get();
}

void CPaintManagerUI::SetDefaultFont(std::wstring_view face, int size, bool bold, bool underline, bool italic) {
  if (auto font = MakeFont(face, size, bold, underline, italic, m_nDpi)) m_defaultFont = std::move(font);
}

HFONT CPaintManagerUI::AddFont(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic,
                               std::wstring_view key) {
  auto font = MakeFont(face, size, bold, underline, italic, m_nDpi);
  if (!font) {
    LOG_ERROR_MSG(L"Font not created: " + std::wstring(face));
    return nullptr;
  }
  font->sKey = key;
  HFONT handle = font->hFont.get();
  m_fonts[id] = std::move(font);
  return handle;
}

void CPaintManagerUI::RebuildFonts() {
  auto remake = [this](std::unique_ptr<TFontInfo>& font) {
    if (!font) return;
    auto made = MakeFont(font->sFontName, font->iSize, font->bBold, font->bUnderline, font->bItalic, m_nDpi);
    if (!made) return;  // the old one stays rather than none
    made->sKey = font->sKey;
    font = std::move(made);
  };
  remake(m_defaultFont);
  for (auto& [id, font] : m_fonts) remake(font);
}

TFontInfo* CPaintManagerUI::FindFont(int id) {
  auto it = m_fonts.find(id);
  return it == m_fonts.end() ? nullptr : it->second.get();
}

HFONT CPaintManagerUI::GetFont(int id) {
  if (id >= 0) {
    if (TFontInfo* f = FindFont(id)) return f->hFont.get();
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFont(id);
  }
  const TFontInfo* def = GetDefaultFontInfo();
  return def ? def->hFont.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CPaintManagerUI::GetFont(std::wstring_view key) {
  if (!key.empty()) {
    for (auto& [id, f] : m_fonts)
      if (f->sKey == key) return f->hFont.get();
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFont(key);
  }
  return GetFont(-1);
}

const TFontInfo* CPaintManagerUI::GetFontInfo(int id) {
  if (id >= 0) {
    if (TFontInfo* f = FindFont(id)) return f;
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFontInfo(id);
  }
  return GetDefaultFontInfo();
}

const TFontInfo* CPaintManagerUI::GetFontInfo(HFONT hFont) {
  for (auto& [id, f] : m_fonts)
    if (f->hFont.get() == hFont) return f.get();
  if (m_defaultFont && m_defaultFont->hFont.get() == hFont) return m_defaultFont.get();
  if (m_pParentResourcePM) return m_pParentResourcePM->GetFontInfo(hFont);
  return nullptr;
}

const TImageInfo* CPaintManagerUI::GetImage(std::wstring_view bitmap) {
  auto it = m_images.find(std::wstring(bitmap));
  if (it != m_images.end()) return it->second.get();
  if (m_pParentResourcePM) return m_pParentResourcePM->GetImage(bitmap);
  return nullptr;
}

const TImageInfo* CPaintManagerUI::GetImageEx(std::wstring_view bitmap, std::wstring_view type, DWORD mask) {
  if (bitmap.empty()) return nullptr;
  std::wstring key(bitmap);
  if (mask != 0) key += L"|" + std::to_wstring(mask);
  if (auto it = m_images.find(key); it != m_images.end()) return it->second.get();
  if (m_pParentResourcePM) return m_pParentResourcePM->GetImageEx(bitmap, type, mask);
  const std::wstring typeText(type);
  auto image = CRenderEngine::LoadImage(bitmap, typeText.empty() ? nullptr : typeText.c_str(), mask);
  // A failed load is remembered too, so a missing file is not retried on
  // every paint.
  const TImageInfo* result = image.get();
  m_images.emplace(std::move(key), std::move(image));
  return result;
}

const TImageInfo* CPaintManagerUI::GetDoubleSizeImage(std::wstring_view bitmap, std::wstring_view type, DWORD mask) {
  const size_t dot = bitmap.find_last_of(L'.');
  const size_t slash = bitmap.find_last_of(L"\\/");
  if (bitmap.empty() || dot == std::wstring_view::npos || (slash != std::wstring_view::npos && dot < slash))
    return nullptr;
  const std::wstring name = std::wstring(bitmap.substr(0, dot)) + L"@2x" + std::wstring(bitmap.substr(dot));
  std::wstring key = name;
  if (mask != 0) key += L"|" + std::to_wstring(mask);
  if (auto it = m_images.find(key); it != m_images.end()) return it->second.get();
  if (m_pParentResourcePM && m_pParentResourcePM->GetDpi() == m_nDpi)
    return m_pParentResourcePM->GetDoubleSizeImage(bitmap, type, mask);
  // Most art has no @2x file: its absence is remembered, not logged.
  if (::GetFileAttributesW(ResolveSkinFile(name).c_str()) == INVALID_FILE_ATTRIBUTES) {
    m_images.emplace(std::move(key), nullptr);
    return nullptr;
  }
  return GetImageEx(name, type, mask);
}

void CPaintManagerUI::RemoveAllImages() { m_images.clear(); }

void CPaintManagerUI::AddDefaultAttributeList(std::wstring_view controlName, std::wstring_view list) {
  m_defaultAttributes[ToLower(controlName)] = std::wstring(list);
}

std::wstring CPaintManagerUI::GetDefaultAttributeList(std::wstring_view controlName) const {
  auto it = m_defaultAttributes.find(ToLower(controlName));
  if (it != m_defaultAttributes.end()) return it->second;
  if (m_pParentResourcePM) return m_pParentResourcePM->GetDefaultAttributeList(controlName);
  return {};
}

}  // namespace DuiLib
