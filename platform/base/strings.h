#pragma once
// Conversions between UTF-16 and narrow code pages.

#include <string>
#include <string_view>

namespace base {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// The system's ANSI code page (CP_ACP).
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);

}  // namespace base
