#pragma once
// File drops onto a window: OLE drag and drop (what Explorer and most
// programs start) and WM_DROPFILES (older senders) both end in one handler
// call with the dropped paths and the drop point.

#include <windows.h>
// After windows.h:
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace DuiLib {

// Takes the files dropped on a window; usually the control that shows what
// they become (a list view). Points are in the window's client coordinates.
class IFileDropHandlerUI {
 public:
  // Whether a drop at pt would be taken: the cursor shows a copy or a "no".
  virtual bool CanDropFiles(POINT pt) {
    (void)pt;
    return true;
  }
  // paths in the order the sender gave them, each in full, however long.
  virtual void OnFilesDropped(const std::vector<std::wstring>& paths, POINT pt) = 0;

 protected:
  ~IFileDropHandlerUI() = default;
};

// The paths held by a drop handle (HDROP), in order. The handle is not freed.
std::vector<std::wstring> DropHandlePaths(HDROP hDrop);

// What a WM_DROPFILES message carries: the paths, in order, and the drop
// point in the client coordinates of the window it was dropped on.
struct TDroppedFiles {
  std::vector<std::wstring> aPaths;
  POINT ptDrop{};
};

// Reads the drop handle of a WM_DROPFILES message and frees it; empty for a
// null handle.
TDroppedFiles TakeDroppedFiles(HDROP hDrop);

// The OLE drop target registered for one window. The paint manager owns one
// while file drops are enabled (CPaintManagerUI::EnableFileDrop).
class CFileDropTarget final : public IDropTarget {
 public:
  CFileDropTarget(HWND hWnd, IFileDropHandlerUI* pHandler) noexcept : m_hWnd(hWnd), m_pHandler(pHandler) {}
  CFileDropTarget(const CFileDropTarget&) = delete;
  CFileDropTarget& operator=(const CFileDropTarget&) = delete;

  // The window stops handing drops to the handler (it may be going away
  // while OLE still holds a reference).
  void Detach() noexcept { m_pHandler = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDropTarget
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

 private:
  ~CFileDropTarget() = default;  // deleted by the last Release
  POINT ToClient(POINTL pt) const noexcept;
  DWORD EffectAt(POINTL pt, DWORD allowed) const;

  HWND m_hWnd;
  IFileDropHandlerUI* m_pHandler;
  LONG m_nRef = 1;
  bool m_bHasFiles = false;  // the object being dragged carries files
};

}  // namespace DuiLib
