#include "locallist/row_time_text.h"

#include <cwctype>
#include <vector>

#include "app/play_time_text.h"

namespace locallist {
namespace {

// "132 : 01" -> 7921; "1 : 02 : 03" -> 3723; -1 when it is not such a text.
long long StoredSeconds(const std::wstring& text) {
  std::vector<long long> parts;
  long long value = 0;
  bool digits = false;
  for (wchar_t c : text) {
    if (std::iswdigit(c)) {
      if (value > 1000000) return -1;
      value = value * 10 + (c - L'0');
      digits = true;
    } else if (c == L':') {
      if (!digits) return -1;
      parts.push_back(value);
      value = 0;
      digits = false;
    } else if (c != L' ') {
      return -1;
    }
  }
  if (!digits) return -1;
  parts.push_back(value);
  if (parts.size() < 2 || parts.size() > 3) return -1;
  long long seconds = 0;
  for (long long part : parts) seconds = seconds * 60 + part;
  return seconds;
}

}  // namespace

std::wstring ShownVideoTime(const std::wstring& stored_text, int duration_seconds) {
  if (duration_seconds > 0) return app::FormatPlayTime(duration_seconds);
  const long long seconds = StoredSeconds(stored_text);
  return seconds >= 0 ? app::FormatPlayTime(seconds) : stored_text;
}

}  // namespace locallist
