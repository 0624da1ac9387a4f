#include "program_view.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "support/test_window.h"

namespace journeys {

namespace {

namespace input = duilib_test::real_input;

constexpr int kMenuInset = 4;
constexpr int kMenuItemHeight = 30;
constexpr int kMenuDividerHeight = 9;
constexpr wchar_t kMenuClass[] = L"CMenuWndUI";

RECT ClientRect(HWND window) {
  RECT rc{};
  ::GetClientRect(window, &rc);
  return rc;
}

struct Search {
  DWORD process_id;
  const wchar_t* class_name;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  wchar_t name[128] = {};
  ::GetClassNameW(window, name, 128);
  if (owner == search->process_id && ::IsWindowVisible(window) && std::wstring(name) == search->class_name) {
    search->found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> ProcessWindows(DWORD process_id, const wchar_t* class_name) {
  Search search{process_id, class_name, {}};
  ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

POINT MenuItemPoint(HWND menu, int index, int dividers_before) {
  const RECT rc = ClientRect(menu);
  return POINT{(rc.right - rc.left) / 2,
               kMenuInset + index * kMenuItemHeight + dividers_before * kMenuDividerHeight + kMenuItemHeight / 2};
}

}  // namespace

POINT ListButtonCenter(HWND main_window, ListButton button) {
  const RECT rc = ClientRect(main_window);
  const int y = kHeaderTop + 20;
  switch (button) {
    case ListButton::kAdd: return POINT{rc.right - 110, y};
    case ListButton::kDelete: return POINT{rc.right - 80, y};
    case ListButton::kPlayMode: return POINT{rc.right - 50, y};
    case ListButton::kMenu: return POINT{rc.right - 20, y};
  }
  return POINT{};
}

RECT RowRect(HWND main_window, int index, int folder_rows) {
  const RECT rc = ClientRect(main_window);
  const int folders_above = index < folder_rows ? index : folder_rows;
  const int top = kFirstRowTop + folders_above * kFolderRowHeight + (index - folders_above) * kVideoRowHeight;
  const int height = index < folder_rows ? kFolderRowHeight : kVideoRowHeight;
  return RECT{rc.right - kListWidth, top, rc.right - 8, top + height};
}

POINT RowPoint(HWND main_window, int index) {
  const RECT row = RowRect(main_window, index);
  return POINT{row.left + 80, (row.top + row.bottom) / 2};
}

std::vector<DWORD> Capture(HWND window, const RECT& r) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  std::vector<DWORD> pixels;
  if (w <= 0 || h <= 0) return pixels;
  HDC source = ::GetDC(window);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = ::CreateCompatibleDC(source);
  HGDIOBJ old = ::SelectObject(memory, dib);
  ::BitBlt(memory, 0, 0, w, h, source, r.left, r.top, SRCCOPY);
  ::GdiFlush();
  const DWORD* p = static_cast<const DWORD*>(bits);
  pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) pixels.push_back(p[i] & 0xFFFFFF);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(dib);
  ::ReleaseDC(window, source);
  return pixels;
}

bool AreaHasColour(HWND window, const RECT& r, DWORD rgb) {
  for (DWORD pixel : Capture(window, r)) {
    if (pixel == rgb) return true;
  }
  return false;
}

bool ColourCentre(HWND window, DWORD rgb, POINT* centre) {
  const RECT rc = ClientRect(window);
  const std::vector<DWORD> pixels = Capture(window, rc);
  const int w = rc.right - rc.left;
  long long sx = 0, sy = 0, n = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != rgb) continue;
    sx += static_cast<long long>(i % w);
    sy += static_cast<long long>(i / w);
    ++n;
  }
  if (n == 0) return false;
  *centre = POINT{static_cast<LONG>(sx / n), static_cast<LONG>(sy / n)};
  return true;
}

bool RowHasColour(HWND main_window, int index, DWORD rgb, int folder_rows) {
  // The text only: a part-watched row draws its progress line in the accent
  // colour across the row's bottom 8 px.
  RECT text = RowRect(main_window, index, folder_rows);
  text.bottom -= 8;
  return TextColourIs(Capture(main_window, text), rgb);
}

bool RowBackgroundIs(HWND main_window, int index, DWORD rgb, int folder_rows) {
  const std::vector<DWORD> band = Capture(main_window, RowRect(main_window, index, folder_rows));
  if (band.empty()) return false;
  std::map<DWORD, int> counts;
  for (DWORD pixel : band) ++counts[pixel];
  const DWORD most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
  return (most & 0xFFFFFF) == (rgb & 0xFFFFFF);
}

bool TextColourIs(const std::vector<DWORD>& band, DWORD rgb) {
  if (band.empty()) return false;
  auto channel = [](DWORD c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  auto distance = [&](DWORD a, DWORD b) {
    return std::max({std::abs(channel(a, 16) - channel(b, 16)), std::abs(channel(a, 8) - channel(b, 8)),
                     std::abs(channel(a, 0) - channel(b, 0))});
  };
  std::map<DWORD, int> counts;
  for (DWORD pixel : band) ++counts[pixel];
  const DWORD background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
  DWORD core = background;
  for (const auto& [pixel, count] : counts) {
    if (distance(pixel, background) > distance(core, background)) core = pixel;
  }
  constexpr int kTolerance = 24;
  return core != background && distance(core, rgb) <= kTolerance;
}

HWND FindProcessWindow(DWORD process_id, const wchar_t* class_name) {
  const std::vector<HWND> found = ProcessWindows(process_id, class_name);
  return found.empty() ? nullptr : found.back();
}

HWND WaitForProcessWindow(DWORD process_id, const wchar_t* class_name, DWORD timeout_ms) {
  HWND window = nullptr;
  duilib_test::PumpUntil([&] { return (window = FindProcessWindow(process_id, class_name)) != nullptr; },
                         timeout_ms);
  return window;
}

bool ClickMenuItem(DWORD process_id, int index, int dividers_before) {
  const HWND menu = WaitForProcessWindow(process_id, kMenuClass, 5000);
  if (!menu) return false;
  duilib_test::PumpFor(150);  // shown and painted
  const POINT p = MenuItemPoint(menu, index, dividers_before);
  input::Click(menu, p.x, p.y);
  return duilib_test::PumpUntil([&] { return FindProcessWindow(process_id, kMenuClass) == nullptr; }, 5000);
}

RECT MenuItemCheckColumn(HWND menu, int index) {
  const POINT p = MenuItemPoint(menu, index, 0);
  return RECT{kMenuInset, p.y - kMenuItemHeight / 2, kMenuInset + 32, p.y + kMenuItemHeight / 2};
}

HWND OpenSubmenu(DWORD process_id, int index, int dividers_before) {
  const HWND menu = WaitForProcessWindow(process_id, kMenuClass, 5000);
  if (!menu) return nullptr;
  duilib_test::PumpFor(150);
  const POINT p = MenuItemPoint(menu, index, dividers_before);
  input::MoveTo(menu, p.x, p.y);
  HWND submenu = nullptr;
  duilib_test::PumpUntil(
      [&] {
        for (HWND m : ProcessWindows(process_id, kMenuClass)) {
          if (m != menu) submenu = m;
        }
        return submenu != nullptr;
      },
      5000);
  if (submenu) duilib_test::PumpFor(150);
  return submenu;
}

bool ClickSubmenuItem(DWORD process_id, int index, int dividers_before, int sub_index) {
  const HWND menu = WaitForProcessWindow(process_id, kMenuClass, 5000);
  if (!menu) return false;
  duilib_test::PumpFor(150);
  const POINT p = MenuItemPoint(menu, index, dividers_before);
  input::MoveTo(menu, p.x, p.y);
  HWND submenu = nullptr;
  if (!duilib_test::PumpUntil(
          [&] {
            const std::vector<HWND> menus = ProcessWindows(process_id, kMenuClass);
            for (HWND m : menus) {
              if (m != menu) submenu = m;
            }
            return submenu != nullptr;
          },
          5000)) {
    return false;
  }
  duilib_test::PumpFor(150);
  const POINT s = MenuItemPoint(submenu, sub_index, 0);
  input::Click(submenu, s.x, s.y);
  return duilib_test::PumpUntil([&] { return FindProcessWindow(process_id, kMenuClass) == nullptr; }, 5000);
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace journeys
