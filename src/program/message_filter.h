#pragma once
// The UI pump's filter: hands each message to the window toolkit first.

#include "base/message_pump_ui.h"

namespace app {

class CMessageFilterForMFC : public base::MessagePumpForUI::MessageFilter {
 public:
  BOOL DoPeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) override;
  bool ProcessMessage(const MSG& msg) override;
};

}  // namespace app
