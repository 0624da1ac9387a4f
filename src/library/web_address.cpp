#include "library/web_address.h"

#include <cwctype>

namespace {
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) noexcept {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Where the host starts: after the scheme's "//"; 0 for no web address.
std::size_t HostStart(std::wstring_view text) noexcept {
  if (StartsWithNoCase(text, L"http://")) return 7;
  if (StartsWithNoCase(text, L"https://")) return 8;
  return 0;
}
}  // namespace

bool IsWebMediaAddress(std::wstring_view text) noexcept {
  const std::size_t host = HostStart(text);
  if (host == 0 || host >= text.size()) return false;
  const wchar_t first = text[host];
  if (first == L'/' || first == L'?' || first == L'#' || first == L':') return false;
  for (const wchar_t c : text) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::wstring WebAddressName(std::wstring_view address) {
  const std::size_t host = HostStart(address);
  std::wstring_view rest = address.substr(host);
  rest = rest.substr(0, rest.find_first_of(L"?#"));
  while (!rest.empty() && rest.back() == L'/') rest.remove_suffix(1);
  const std::size_t slash = rest.find_last_of(L'/');
  return std::wstring(slash == std::wstring_view::npos ? rest : rest.substr(slash + 1));
}
