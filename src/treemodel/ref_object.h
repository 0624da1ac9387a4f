#pragma once
// Intrusive, atomic reference counting shared by library entries, tree nodes
// and row records. A creator takes the first reference itself.

#include <atomic>
#include <cstdint>
#include <utility>

class IRefObject {
 public:
  virtual long AddRef() = 0;
  virtual long Release() = 0;
  virtual long GetRefCount() const = 0;
};

// Holds the count and destroys the object when the last reference goes. The
// virtual destructor is declared here, after all of T's operations.
template <class T>
class IRefObjectImpl : public T {
 public:
  long AddRef() override { return ref_count_.fetch_add(1, std::memory_order_relaxed) + 1; }
  long Release() override {
    const long left = ref_count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  long GetRefCount() const override { return ref_count_.load(std::memory_order_acquire); }
  virtual ~IRefObjectImpl() = default;

 protected:
  IRefObjectImpl() = default;
  IRefObjectImpl(const IRefObjectImpl&) = delete;
  IRefObjectImpl& operator=(const IRefObjectImpl&) = delete;

 private:
  std::atomic<long> ref_count_{0};
};

// Owns one reference. Assigning another object swaps the stored pointer
// atomically, so a reader on another thread never sees a torn value.
template <class T>
class CAutoRefPtr {
 public:
  CAutoRefPtr() noexcept = default;
  CAutoRefPtr(std::nullptr_t) noexcept {}
  CAutoRefPtr(T* p) : p_(p) {  // NOLINT: implicit by design, like a raw owner
    if (p_) p_->AddRef();
  }
  CAutoRefPtr(const CAutoRefPtr& other) : CAutoRefPtr(other.p_) {}
  CAutoRefPtr(CAutoRefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
  CAutoRefPtr(const CAutoRefPtr<U>& other) : CAutoRefPtr(other.get()) {}
  ~CAutoRefPtr() {
    if (p_) p_->Release();
  }

  CAutoRefPtr& operator=(T* p) {
    if (p == Load()) return *this;
    if (p) p->AddRef();
    T* old = std::atomic_ref<T*>(p_).exchange(p);
    if (old) old->Release();
    return *this;
  }
  CAutoRefPtr& operator=(const CAutoRefPtr& other) { return *this = other.p_; }
  CAutoRefPtr& operator=(CAutoRefPtr&& other) noexcept {
    if (this != &other) {
      T* incoming = std::exchange(other.p_, nullptr);
      T* old = std::atomic_ref<T*>(p_).exchange(incoming);
      if (old) old->Release();
    }
    return *this;
  }
  CAutoRefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

  T* get() const noexcept { return Load(); }
  T* operator->() const noexcept { return Load(); }
  T& operator*() const noexcept { return *Load(); }
  explicit operator bool() const noexcept { return Load() != nullptr; }

 private:
  T* Load() const noexcept { return std::atomic_ref<T* const>(p_).load(); }
  T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const CAutoRefPtr<T>& a, const U* b) noexcept { return a.get() == b; }
template <class T, class U>
bool operator==(const CAutoRefPtr<T>& a, const CAutoRefPtr<U>& b) noexcept { return a.get() == b.get(); }
