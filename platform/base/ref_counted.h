#pragma once
// Thread-safe intrusive reference counting for objects that cross threads
// (modules, bus listeners and arguments, tasks' targets).

#include <atomic>
#include <cstddef>
#include <utility>

namespace base {

template <typename T>
class RefCountedThreadSafe {
 public:
  RefCountedThreadSafe(const RefCountedThreadSafe&) = delete;
  RefCountedThreadSafe& operator=(const RefCountedThreadSafe&) = delete;

  void AddRef() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }

  // Deletes through T, whose destructor is virtual for polymorphic bases.
  void Release() const noexcept {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete static_cast<const T*>(this);
    }
  }

  bool HasOneRef() const noexcept { return count_.load(std::memory_order_acquire) == 1; }

 protected:
  RefCountedThreadSafe() = default;
  ~RefCountedThreadSafe() = default;

 private:
  mutable std::atomic<int> count_{0};
};

// Owning pointer for anything with AddRef/Release.
template <typename T>
class scoped_refptr {
 public:
  scoped_refptr() noexcept = default;
  scoped_refptr(std::nullptr_t) noexcept {}
  scoped_refptr(T* p) noexcept : ptr_(p) {
    if (ptr_) ptr_->AddRef();
  }
  scoped_refptr(const scoped_refptr& other) noexcept : scoped_refptr(other.ptr_) {}
  template <typename U>
  scoped_refptr(const scoped_refptr<U>& other) noexcept : scoped_refptr(other.get()) {}
  scoped_refptr(scoped_refptr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ~scoped_refptr() {
    if (ptr_) ptr_->Release();
  }

  scoped_refptr& operator=(scoped_refptr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const noexcept { return ptr_; }
  T* operator->() const noexcept { return ptr_; }
  T& operator*() const noexcept { return *ptr_; }
  explicit operator bool() const noexcept { return ptr_ != nullptr; }

  void reset() noexcept { scoped_refptr().swap(*this); }
  void swap(scoped_refptr& other) noexcept { std::swap(ptr_, other.ptr_); }

  friend bool operator==(const scoped_refptr& a, const scoped_refptr& b) noexcept {
    return a.ptr_ == b.ptr_;
  }
  friend bool operator==(const scoped_refptr& a, std::nullptr_t) noexcept { return !a.ptr_; }

 private:
  T* ptr_ = nullptr;
};

template <typename T, typename... Args>
scoped_refptr<T> MakeRefCounted(Args&&... args) {
  return scoped_refptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace base
