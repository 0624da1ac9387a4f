#include "duilib/accessible_enum.h"

#include <atomic>
#include <memory>
#include <utility>

namespace DuiLib {
namespace {

// The objects, shared by an enumeration and its clones.
class DispatchList {
 public:
  explicit DispatchList(std::vector<IDispatch*> objects) noexcept : objects_(std::move(objects)) {}
  DispatchList(const DispatchList&) = delete;
  DispatchList& operator=(const DispatchList&) = delete;
  ~DispatchList() {
    for (IDispatch* object : objects_) {
      if (object) object->Release();
    }
  }
  const std::vector<IDispatch*>& Objects() const noexcept { return objects_; }

 private:
  std::vector<IDispatch*> objects_;
};

class DispatchEnum final : public IEnumVARIANT {
 public:
  DispatchEnum(std::shared_ptr<const DispatchList> list, std::size_t next) noexcept
      : list_(std::move(list)), next_(next) {}
  DispatchEnum(const DispatchEnum&) = delete;
  DispatchEnum& operator=(const DispatchEnum&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumVARIANT) {
      *out = static_cast<IEnumVARIANT*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    if (count > 0 && !out) return E_POINTER;
    if (count > 1 && !fetched) return E_INVALIDARG;
    const std::vector<IDispatch*>& objects = list_->Objects();
    ULONG given = 0;
    for (; given < count && next_ < objects.size(); ++given, ++next_) {
      ::VariantInit(&out[given]);
      out[given].vt = VT_DISPATCH;
      out[given].pdispVal = objects[next_];
      if (out[given].pdispVal) out[given].pdispVal->AddRef();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const std::size_t size = list_->Objects().size();
    const std::size_t left = size - next_;
    next_ = count <= left ? next_ + count : size;
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    *out = new DispatchEnum(list_, next_);
    return S_OK;
  }

 private:
  std::shared_ptr<const DispatchList> list_;
  std::size_t next_ = 0;
  std::atomic<ULONG> refs_{1};
};

}  // namespace

IEnumVARIANT* NewDispatchEnum(std::vector<IDispatch*> objects) {
  return new DispatchEnum(std::make_shared<const DispatchList>(std::move(objects)), 0);
}

}  // namespace DuiLib
