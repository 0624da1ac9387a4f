#pragma once
// Files dragged onto another program's window the way the file browser drags
// them: OLE drag and drop of a CF_HDROP file list, with the real cursor and
// the real left button.

#include <windows.h>
// After windows.h:
#include <ole2.h>

#include <string>
#include <vector>

namespace journeys {

struct DragOutcome {
  HRESULT result = E_FAIL;  // what DoDragDrop returned
  DWORD effect = 0;         // the effect the target chose (DROPEFFECT_*)
};

// The left button goes down at `grab` (client point of `source`, a window of
// this process), OLE's drag loop runs on this thread, and meanwhile a helper
// thread moves the cursor to `drop_screen_pt` and lets the button go there.
// The calling thread must have OLE initialised.
DragOutcome DragFiles(const std::vector<std::wstring>& paths, HWND source, POINT grab, POINT drop_screen_pt);

// OLE for the calling thread while it lives.
class OleScope {
 public:
  OleScope() noexcept : ok_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleScope() {
    if (ok_) ::OleUninitialize();
  }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;
  bool ok() const noexcept { return ok_; }

 private:
  bool ok_;
};

}  // namespace journeys
