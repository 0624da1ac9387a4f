#pragma once
// Why an item failed, in a user's terms, from its path and the engine's error.

#include <cstdint>
#include <string>

#include "player/player_api.h"

namespace player {

// Error codes of the engine's own (the media stack's are positive).
// An item that did not start in time.
inline constexpr int32_t kStartTimeoutError = -1;
// A local file that is missing, a folder or empty.
inline constexpr int32_t kUnreadableFileError = -2;

// A drive or UNC path, against an address the engine opens over the network.
bool IsLocalPath(const std::wstring& path) noexcept;

// The FailReason of a failure of `path` with `error_code`. Looks at the file
// itself for a local path, so call it when the failure happens.
int32_t ClassifyFailure(const std::wstring& path, int32_t error_code) noexcept;

}  // namespace player
