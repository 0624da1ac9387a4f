#pragma once
// The UI thread's message pump: a GetMessageW loop that offers every message
// to an optional filter before translating and dispatching it.

#include <windows.h>

#include <memory>

namespace base {

class MessagePumpForUI {
 public:
  class MessageFilter {
   public:
    virtual ~MessageFilter() = default;
    virtual BOOL DoPeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
    // True when the message was consumed and must not be dispatched.
    virtual bool ProcessMessage(const MSG& msg);
  };

  MessagePumpForUI() = default;
  MessagePumpForUI(const MessagePumpForUI&) = delete;
  MessagePumpForUI& operator=(const MessagePumpForUI&) = delete;

  // The pump owns the filter from now on; a new filter replaces the old one.
  void SetMessageFilter(std::unique_ptr<MessageFilter> filter);
  MessageFilter* message_filter() const noexcept { return filter_.get(); }

  // Pumps until WM_QUIT reaches this thread; returns its exit code.
  int Run();
  // Handles one message the way Run does; false on WM_QUIT.
  bool HandleMessage(const MSG& msg);

 private:
  std::unique_ptr<MessageFilter> filter_;
};

}  // namespace base
