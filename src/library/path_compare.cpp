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

namespace {
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

std::uint64_t HashUnits(std::wstring_view units) noexcept {
  std::uint64_t hash = kFnvOffset;
  for (wchar_t c : units) {
    hash = (hash ^ static_cast<std::uint16_t>(c)) * kFnvPrime;
  }
  return hash;
}
}  // namespace

namespace {
bool IsAscii(std::wstring_view text) noexcept {
  for (wchar_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

std::uint64_t FoldAscii(std::uint64_t hash, std::wstring_view text) noexcept {
  for (wchar_t c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    hash = (hash ^ static_cast<std::uint16_t>(c)) * kFnvPrime;
  }
  return hash;
}
}  // namespace

std::uint64_t PathHashJoined(std::wstring_view a, std::wstring_view b, std::wstring_view c) noexcept {
  if (IsAscii(a) && IsAscii(b) && IsAscii(c)) return FoldAscii(FoldAscii(FoldAscii(kFnvOffset, a), b), c);
  try {
    std::wstring joined(a);
    joined += b;
    joined += c;
    return PathHash(joined);
  } catch (...) {
    return 0;
  }
}

std::uint64_t PathHash(std::wstring_view path) noexcept {
  std::uint64_t hash = kFnvOffset;
  for (wchar_t c : path) {
    if (c >= 0x80) {
      // Outside ASCII the mapping is the system's: hash the key itself.
      try {
        return HashUnits(PathKey(path));
      } catch (...) {
        return 0;  // no memory for the key: every such path lands in one bucket
      }
    }
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    hash = (hash ^ static_cast<std::uint16_t>(c)) * kFnvPrime;
  }
  return hash;
}
