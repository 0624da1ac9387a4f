#pragma once

namespace app {

// The display text of the link scheme's registry key.
inline constexpr wchar_t kUrlProtocolDescription[] = L"orvahd协议";

}  // namespace app
