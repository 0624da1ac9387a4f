#include "duilib/file_drop.h"

#include <shellapi.h>

namespace DuiLib {

namespace {

FORMATETC FileListFormat() noexcept { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool CarriesFiles(IDataObject* pData) {
  if (!pData) return false;
  FORMATETC format = FileListFormat();
  return pData->QueryGetData(&format) == S_OK;
}

// A drop offers copy, move or link; files are taken as a copy when allowed.
DWORD PreferredEffect(DWORD allowed) noexcept {
  if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
  if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
  if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
  return DROPEFFECT_NONE;
}

}  // namespace

std::vector<std::wstring> DropHandlePaths(HDROP hDrop) {
  std::vector<std::wstring> paths;
  if (!hDrop) return paths;
  const UINT count = ::DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
  paths.reserve(count);
  for (UINT i = 0; i < count; ++i) {
    // Asked for its length first, so a long path arrives whole.
    const UINT length = ::DragQueryFileW(hDrop, i, nullptr, 0);
    if (length == 0) continue;
    std::wstring path(length + 1, L'\0');
    const UINT copied = ::DragQueryFileW(hDrop, i, path.data(), length + 1);
    path.resize(copied);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

TDroppedFiles TakeDroppedFiles(HDROP hDrop) {
  TDroppedFiles dropped;
  if (!hDrop) return dropped;
  ::DragQueryPoint(hDrop, &dropped.ptDrop);
  dropped.aPaths = DropHandlePaths(hDrop);
  ::DragFinish(hDrop);
  return dropped;
}

HRESULT CFileDropTarget::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *ppv = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CFileDropTarget::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_nRef)); }

ULONG CFileDropTarget::Release() {
  const LONG left = ::InterlockedDecrement(&m_nRef);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

POINT CFileDropTarget::ToClient(POINTL pt) const noexcept {
  POINT client{pt.x, pt.y};
  ::ScreenToClient(m_hWnd, &client);
  return client;
}

DWORD CFileDropTarget::EffectAt(POINTL pt, DWORD allowed) const {
  if (!m_bHasFiles || !m_pHandler || !m_pHandler->CanDropFiles(ToClient(pt))) return DROPEFFECT_NONE;
  return PreferredEffect(allowed);
}

HRESULT CFileDropTarget::DragEnter(IDataObject* pData, DWORD, POINTL pt, DWORD* pdwEffect) {
  if (!pdwEffect) return E_INVALIDARG;
  m_bHasFiles = CarriesFiles(pData);
  *pdwEffect = EffectAt(pt, *pdwEffect);
  return S_OK;
}

HRESULT CFileDropTarget::DragOver(DWORD, POINTL pt, DWORD* pdwEffect) {
  if (!pdwEffect) return E_INVALIDARG;
  *pdwEffect = EffectAt(pt, *pdwEffect);
  return S_OK;
}

HRESULT CFileDropTarget::DragLeave() {
  m_bHasFiles = false;
  return S_OK;
}

HRESULT CFileDropTarget::Drop(IDataObject* pData, DWORD, POINTL pt, DWORD* pdwEffect) {
  if (!pdwEffect) return E_INVALIDARG;
  m_bHasFiles = CarriesFiles(pData);
  const DWORD effect = EffectAt(pt, *pdwEffect);
  m_bHasFiles = false;
  *pdwEffect = DROPEFFECT_NONE;
  if (effect == DROPEFFECT_NONE) return S_OK;
  FORMATETC format = FileListFormat();
  STGMEDIUM medium{};
  if (pData->GetData(&format, &medium) != S_OK) return S_OK;
  const std::vector<std::wstring> paths = DropHandlePaths(static_cast<HDROP>(medium.hGlobal));
  ::ReleaseStgMedium(&medium);
  if (paths.empty() || !m_pHandler) return S_OK;
  *pdwEffect = effect;
  // The handler may close the window; this object stays alive until OLE
  // lets go of it.
  AddRef();
  m_pHandler->OnFilesDropped(paths, ToClient(pt));
  Release();
  return S_OK;
}

}  // namespace DuiLib
