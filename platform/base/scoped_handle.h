#pragma once
// Owns a kernel handle (file, find handle, token) and closes it once.

#include <windows.h>

#include <utility>

namespace base::win {

template <BOOL(WINAPI* Close)(HANDLE)>
class ScopedHandleT {
 public:
  ScopedHandleT() noexcept = default;
  explicit ScopedHandleT(HANDLE h) noexcept : h_(h) {}
  ScopedHandleT(const ScopedHandleT&) = delete;
  ScopedHandleT& operator=(const ScopedHandleT&) = delete;
  ScopedHandleT(ScopedHandleT&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
  ~ScopedHandleT() { reset(); }

  bool valid() const noexcept { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const noexcept { return h_; }
  void reset() noexcept {
    if (valid()) Close(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

// Any handle closed with CloseHandle: files, tokens, processes.
using ScopedHandle = ScopedHandleT<&::CloseHandle>;
using ScopedFileHandle = ScopedHandle;
using ScopedFindHandle = ScopedHandleT<&::FindClose>;

}  // namespace base::win
