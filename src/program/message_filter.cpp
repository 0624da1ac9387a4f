#include "program/message_filter.h"

#include "duilib/paint_manager.h"

namespace app {

BOOL CMessageFilterForMFC::DoPeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
  return ::PeekMessageW(msg, window, first, last, remove);
}

bool CMessageFilterForMFC::ProcessMessage(const MSG& msg) { return DuiLib::CPaintManagerUI::TranslateMessage(&msg); }

}  // namespace app
