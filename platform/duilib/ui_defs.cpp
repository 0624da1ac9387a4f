#include "duilib/ui_defs.h"

#include <cwctype>

namespace DuiLib {

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

std::wstring ToLower(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

bool ParseBool(std::wstring_view s) noexcept {
  return EqualsNoCase(s, L"true") || s == L"1" || EqualsNoCase(s, L"yes");
}

namespace {

void SkipSpaces(std::wstring_view& s) noexcept {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
}

// Reads one signed decimal integer and an optional following comma.
bool ReadInt(std::wstring_view& s, long& out) noexcept {
  SkipSpaces(s);
  bool negative = false;
  if (!s.empty() && (s.front() == L'-' || s.front() == L'+')) {
    negative = s.front() == L'-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() < L'0' || s.front() > L'9') return false;
  long long value = 0;
  while (!s.empty() && s.front() >= L'0' && s.front() <= L'9') {
    value = value * 10 + (s.front() - L'0');
    if (value > 0x7FFFFFFF) return false;
    s.remove_prefix(1);
  }
  out = static_cast<long>(negative ? -value : value);
  SkipSpaces(s);
  if (!s.empty() && s.front() == L',') s.remove_prefix(1);
  return true;
}

}  // namespace

bool ParseInt(std::wstring_view s, int& out) noexcept {
  long v = 0;
  if (!ReadInt(s, v)) return false;
  SkipSpaces(s);
  if (!s.empty()) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseRect(std::wstring_view s, RECT& out) noexcept {
  RECT rc{};
  if (!ReadInt(s, rc.left) || !ReadInt(s, rc.top) || !ReadInt(s, rc.right) || !ReadInt(s, rc.bottom)) return false;
  SkipSpaces(s);
  if (!s.empty()) return false;
  out = rc;
  return true;
}

bool ParseSize(std::wstring_view s, SIZE& out) noexcept {
  SIZE sz{};
  if (!ReadInt(s, sz.cx) || !ReadInt(s, sz.cy)) return false;
  SkipSpaces(s);
  if (!s.empty()) return false;
  out = sz;
  return true;
}

bool ParseColor(std::wstring_view s, DWORD& out) noexcept {
  SkipSpaces(s);
  if (!s.empty() && s.front() == L'#') {
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
    s.remove_prefix(2);
  } else {
    return false;
  }
  while (!s.empty() && s.back() == L' ') s.remove_suffix(1);
  if (s.size() != 6 && s.size() != 8) return false;
  DWORD value = 0;
  for (wchar_t c : s) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return false;
    value = (value << 4) | static_cast<DWORD>(digit);
  }
  if (s.size() == 6) value |= 0xFF000000;
  out = value;
  return true;
}

}  // namespace DuiLib
