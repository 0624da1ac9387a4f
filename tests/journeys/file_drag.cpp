#include "file_drag.h"

#include <shlobj.h>  // DROPFILES, SHCreateStdEnumFmtEtc
#include <wrl/client.h>

#include <cstring>
#include <thread>

#include "support/test_window.h"

namespace journeys {

namespace {

using Microsoft::WRL::ComPtr;

FORMATETC FileListFormat() noexcept { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Reference counting shared by the two objects OLE holds during the drag;
// the target's side may keep a proxy a little longer than DoDragDrop runs.
template <class Interface>
class Counted : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(Interface))) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  virtual ~Counted() = default;

 private:
  LONG refs_ = 1;
};

class FileListData final : public Counted<IDataObject> {
 public:
  explicit FileListData(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!medium) return E_POINTER;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->hGlobal = duilib_test::MakeDropFiles(paths_);
    if (!medium->hGlobal) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format) return E_POINTER;
    const bool files = format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) &&
                       format->dwAspect == DVASPECT_CONTENT;
    return files ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC formats[] = {FileListFormat()};
    return ::SHCreateStdEnumFmtEtc(1, formats, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  const std::vector<std::wstring> paths_;
};

// The drag ends where the left button is let go; Escape cancels it.
class LeftButtonSource final : public Counted<IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

DragOutcome DragFiles(const std::vector<std::wstring>& paths, HWND source, POINT grab, POINT drop_screen_pt) {
  ComPtr<IDataObject> data;
  data.Attach(new FileListData(paths));  // COM: freed by its last Release
  ComPtr<IDropSource> drag_source;
  drag_source.Attach(new LeftButtonSource());

  duilib_test::real_input::Press(source, grab.x, grab.y);
  // The hand moves on and lets go while OLE's loop runs on this thread.
  std::thread hand([drop_screen_pt] {
    ::Sleep(300);
    duilib_test::real_input::SendRelease(drop_screen_pt);
  });
  DragOutcome outcome;
  outcome.result = ::DoDragDrop(data.Get(), drag_source.Get(), DROPEFFECT_COPY | DROPEFFECT_LINK, &outcome.effect);
  hand.join();
  return outcome;
}

}  // namespace journeys
