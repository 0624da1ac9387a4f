#pragma once
// The one way playback times are written for people: "m:ss" under an hour,
// "h:mm:ss" from an hour on, no spaces. Used by the transport bar and the
// list's rows alike, so that the same moment reads the same everywhere.

#include <cstdint>
#include <string>

namespace app {

// |seconds| below zero reads as 0:00.
std::wstring FormatPlayTime(int64_t seconds);

// Milliseconds, rounded down to the whole second shown.
inline std::wstring FormatPlayTimeMs(int64_t milliseconds) {
  return FormatPlayTime(milliseconds > 0 ? milliseconds / 1000 : 0);
}

}  // namespace app
