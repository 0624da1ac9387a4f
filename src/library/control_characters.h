#pragma once
// Links carry text from web pages, which may hold control characters. XML 1.0
// forbids U+0001-U+001F other than tab, line feed and carriage return, even
// as character references, and in an attribute those three do not survive a
// reading either: other XML readers would reject the whole play-list file.

#include <algorithm>
#include <string>
#include <string_view>

inline bool HasControlCharacters(std::wstring_view text) noexcept {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x01 && c <= 0x1F; });
}

// The text without its control characters.
inline std::wstring WithoutControlCharacters(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c < 0x01 || c > 0x1F) out += c;
  }
  return out;
}
