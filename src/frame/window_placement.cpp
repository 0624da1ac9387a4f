#include "frame/window_placement.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "base/atomic_file.h"
#include "frame/frame_geometry.h"

namespace frame_placement {

namespace {

constexpr wchar_t kSection[] = L"window";
constexpr int kListMinWidth = 240;
constexpr int kListMaxWidth = 640;
constexpr int kPictureMinWidth = 400;

long Width(const RECT& rc) noexcept { return rc.right - rc.left; }
long Height(const RECT& rc) noexcept { return rc.bottom - rc.top; }

// A whole decimal number (sign allowed), nothing else.
std::optional<int> ReadInt(const std::wstring& file, const wchar_t* key) {
  wchar_t buffer[32] = {};
  ::GetPrivateProfileStringW(kSection, key, L"", buffer, 32, file.c_str());
  const wchar_t* p = buffer;
  while (*p == L' ') ++p;
  if (*p == L'\0') return std::nullopt;
  wchar_t* end = nullptr;
  const long value = std::wcstol(p, &end, 10);
  while (end && *end == L' ') ++end;
  if (!end || *end != L'\0' || end == p || value < -100000 || value > 100000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

bool FitsAMonitor(const RECT& window, SIZE min_size, const std::vector<RECT>& work_areas) noexcept {
  if (Width(window) < std::max<long>(1, min_size.cx) || Height(window) < std::max<long>(1, min_size.cy)) return false;
  for (const RECT& area : work_areas) {
    if (Width(window) > Width(area) || Height(window) > Height(area)) continue;
    if (window.top < area.top || window.top >= area.bottom) continue;
    RECT on{};
    if (!::IntersectRect(&on, &window, &area)) continue;
    if (Width(on) * 4 >= Width(window) * 3 && Height(on) * 4 >= Height(window) * 3) return true;
  }
  return false;
}

int ClampListWidth(int width, int client_width, UINT dpi) noexcept {
  const int min_width = frame_geometry::ScaleForDpi(kListMinWidth, dpi);
  const int max_width = std::max(min_width, std::min(frame_geometry::ScaleForDpi(kListMaxWidth, dpi),
                                                     client_width - frame_geometry::ScaleForDpi(kPictureMinWidth, dpi)));
  return std::clamp(width, min_width, max_width);
}

std::optional<SavedPlacement> ReadPlacement(const std::wstring& settings_file) {
  const auto left = ReadInt(settings_file, L"Left");
  const auto top = ReadInt(settings_file, L"Top");
  const auto width = ReadInt(settings_file, L"Width");
  const auto height = ReadInt(settings_file, L"Height");
  const auto maximized = ReadInt(settings_file, L"Maximized");
  const auto list_hidden = ReadInt(settings_file, L"ListHidden");
  const auto list_width = ReadInt(settings_file, L"ListWidth");
  if (!left || !top || !width || !height || !maximized || !list_hidden || !list_width) return std::nullopt;
  if (*width <= 0 || *height <= 0 || *list_width < 0) return std::nullopt;
  SavedPlacement saved;
  saved.rect = RECT{*left, *top, *left + *width, *top + *height};
  saved.maximized = *maximized != 0;
  saved.list_hidden = *list_hidden != 0;
  saved.list_width = *list_width;
  return saved;
}

bool WritePlacement(const std::wstring& settings_file, const SavedPlacement& placement) {
  return base::EditFileAtomically(settings_file, [&placement](const std::wstring& copy) {
    const RECT& rc = placement.rect;
    const std::pair<const wchar_t*, long> values[] = {
        {L"Left", rc.left},
        {L"Top", rc.top},
        {L"Width", Width(rc)},
        {L"Height", Height(rc)},
        {L"Maximized", placement.maximized ? 1 : 0},
        {L"ListHidden", placement.list_hidden ? 1 : 0},
        {L"ListWidth", placement.list_width},
    };
    for (const auto& [key, value] : values) {
      if (!::WritePrivateProfileStringW(kSection, key, std::to_wstring(value).c_str(), copy.c_str())) return false;
    }
    // Written through any cache the system keeps for the file.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str());
    return true;
  });
}

}  // namespace frame_placement
