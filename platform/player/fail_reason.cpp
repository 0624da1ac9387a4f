#include "player/fail_reason.h"

#include <windows.h>

#include "player/media_engine_api.h"

namespace player {

bool IsLocalPath(const std::wstring& path) noexcept {
  if (path.size() >= 2 && path[1] == L':') return true;
  return path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
}

int32_t ClassifyFailure(const std::wstring& path, int32_t error_code) noexcept {
  if (path.empty()) return kFailMissing;
  if (!IsLocalPath(path)) return kFailUnreachable;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return kFailMissing;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return kFailUnsupported;
  if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) return kFailCorrupt;
  // A file whose container opened but whose data does not decode, or that
  // never got going, is damaged; one the media stack does not take at all is
  // of a format not played here.
  if (error_code == mfengine::kErrDecode || error_code == kStartTimeoutError) return kFailCorrupt;
  return kFailUnsupported;
}

}  // namespace player
