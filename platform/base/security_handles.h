#pragma once
// Owners for what the security calls hand out: SIDs from
// AllocateAndInitializeSid and blocks (access lists) from LocalAlloc.

#include <windows.h>

#include <memory>

namespace base::win {

struct SidFreer {
  void operator()(PSID sid) const noexcept {
    if (sid) ::FreeSid(sid);
  }
};
using ScopedSid = std::unique_ptr<void, SidFreer>;

struct LocalFreer {
  void operator()(void* memory) const noexcept {
    if (memory) ::LocalFree(memory);
  }
};
using ScopedAcl = std::unique_ptr<ACL, LocalFreer>;

}  // namespace base::win
