#include "app/play_time_text.h"

#include <cwchar>

namespace app {

std::wstring FormatPlayTime(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  const int minutes = static_cast<int>((seconds / 60) % 60);
  const int secs = static_cast<int>(seconds % 60);
  wchar_t text[32] = {};
  if (hours > 0) {
    std::swprintf(text, 32, L"%lld:%02d:%02d", hours, minutes, secs);
  } else {
    std::swprintf(text, 32, L"%d:%02d", minutes, secs);
  }
  return text;
}

}  // namespace app
