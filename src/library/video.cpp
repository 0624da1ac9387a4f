#include "library/video.h"

#include <cwchar>
#include <cwctype>

namespace {
constexpr std::wstring_view kLinkScheme = L"orvahd://";

void AppendTwoDigitRule(std::wstring& out, std::uint32_t value) {
  if (value < 10) out += L'0';
  out += std::to_wstring(value);
}

// Leading decimal digits of text, 0 when there are none.
int LeadingNumber(std::wstring_view text) {
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
  }
  return value;
}
}  // namespace

std::wstring CVideo::GetPlayPositionText() {
  return play_position_ != 0 ? FormatDuration(static_cast<std::uint32_t>(play_position_))
                             : std::wstring();
}

bool CVideo::IsLink() {
  return !path_.empty() && path_.compare(0, kLinkScheme.size(), kLinkScheme) == 0;
}

std::wstring FormatDuration(std::uint32_t seconds) {
  std::wstring out;
  AppendTwoDigitRule(out, seconds / 3600);
  out += L':';
  AppendTwoDigitRule(out, (seconds % 3600) / 60);
  out += L':';
  AppendTwoDigitRule(out, seconds % 60);
  return out;
}

std::wstring MakeVideoTime(const std::wstring& t) {
  const std::wstring_view text(t);
  const int hours = LeadingNumber(text.substr(0, 2));
  if (hours != 0) {
    const int minutes = text.size() > 3 ? LeadingNumber(text.substr(3, 2)) : 0;
    const std::wstring_view secs = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    std::wstring out = std::to_wstring(hours * 60 + minutes);
    out += L" : ";
    out.append(secs);
    return out;
  }
  std::wstring out;
  if (text.size() > 3) {
    for (wchar_t c : text.substr(3)) {
      if (c == L':') {
        out += L" : ";
      } else {
        out += c;
      }
    }
  }
  return out;
}
