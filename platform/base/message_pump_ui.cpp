#include "base/message_pump_ui.h"

namespace base {

BOOL MessagePumpForUI::MessageFilter::DoPeekMessage(MSG* msg, HWND window, UINT first, UINT last,
                                                    UINT remove) {
  return ::PeekMessageW(msg, window, first, last, remove);
}

bool MessagePumpForUI::MessageFilter::ProcessMessage(const MSG&) { return false; }

void MessagePumpForUI::SetMessageFilter(std::unique_ptr<MessageFilter> filter) {
  filter_ = std::move(filter);
}

bool MessagePumpForUI::HandleMessage(const MSG& msg) {
  if (msg.message == WM_QUIT) return false;
  if (filter_ && filter_->ProcessMessage(msg)) return true;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  return true;
}

int MessagePumpForUI::Run() {
  MSG msg{};
  for (;;) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;
    HandleMessage(msg);
  }
}

}  // namespace base
