#pragma once
// A mutual-exclusion lock and its scoped holder.

#include <mutex>

namespace base {

class LockImpl {
 public:
  LockImpl() = default;
  LockImpl(const LockImpl&) = delete;
  LockImpl& operator=(const LockImpl&) = delete;

  void Lock() { mutex_.lock(); }
  void Unlock() noexcept { mutex_.unlock(); }
  bool Try() { return mutex_.try_lock(); }

 private:
  std::mutex mutex_;
};

using Lock = LockImpl;

class AutoLock {
 public:
  explicit AutoLock(LockImpl& lock) : lock_(lock) { lock_.Lock(); }
  ~AutoLock() { lock_.Unlock(); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;

 private:
  LockImpl& lock_;
};

}  // namespace base
