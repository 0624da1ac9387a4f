#include "library/path_compare.h"

#include <windows.h>

#include <climits>

bool PathEqualsIgnoreCase(std::wstring_view a, std::wstring_view b) noexcept {
  if (a.size() != b.size()) return false;
  if (a.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring PathKey(std::wstring_view path) {
  std::wstring key(path);
  bool ascii = true;
  for (wchar_t& c : key) {
    if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (c >= 0x80) {
      ascii = false;
    }
  }
  if (!ascii && !key.empty() && key.size() <= static_cast<std::size_t>(INT_MAX)) {
    // Per code unit, without locale rules: the same mapping the ordinal compare uses.
    std::wstring upper(key.size(), L'\0');
    if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.data(),
                        static_cast<int>(key.size()), upper.data(),
                        static_cast<int>(upper.size()), nullptr, nullptr, 0) > 0) {
      key.swap(upper);
    }
  }
  return key;
}
