#include "apputil/http.h"

namespace Common::http {
void HttpFinalRelease() noexcept {}
}  // namespace Common::http
