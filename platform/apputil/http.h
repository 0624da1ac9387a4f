#pragma once
// The utility library's HTTP layer. The shell makes no HTTP requests, so
// releasing it only has to be safe to call.

namespace Common::http {
void HttpFinalRelease() noexcept;
}
