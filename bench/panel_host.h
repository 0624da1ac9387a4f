#pragma once
// What the benchmarks of the list panel share: a window hosting the panel's
// container as the main frame does, and a pump of its thread's messages.

#include <windows.h>

#include "duilib/duilib.h"

namespace bench {

// The main window's list area, as the frame hosts the panel.
class PanelHostWindow : public DuiLib::CWindowWnd {
 public:
  const wchar_t* GetWindowClassName() const override { return L"PanelBenchWindow"; }
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (msg == WM_CREATE) {
      pm.Init(m_hWnd);
      DuiLib::CDialogBuilder builder;
      pm.AttachDialog(builder.Create(
          L"<Window><Font id=\"0\" face=\"Microsoft YaHei\" size=\"12\" name=\"skinDefault\" default=\"true\"/>"
          L"<VerticalLayout name=\"ListContainer\" autodestroy=\"false\"/></Window>",
          nullptr, nullptr, &pm));
      return 0;
    }
    LRESULT result = 0;
    if (pm.MessageHandler(msg, wparam, lparam, result)) return result;
    return CWindowWnd::HandleMessage(msg, wparam, lparam);
  }
  DuiLib::CPaintManagerUI pm;
};

// Dispatches every message waiting for this thread.
inline void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace bench
