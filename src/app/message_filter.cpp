#include "app/message_filter.h"

#include "app/toolkit_bridge.h"

namespace app {

BOOL CMessageFilterForMFC::DoPeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
  return ::PeekMessageW(msg, window, first, last, remove);
}

bool CMessageFilterForMFC::ProcessMessage(const MSG& msg) { return toolkit::TranslateMessage(msg); }

}  // namespace app
