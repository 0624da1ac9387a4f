#pragma once
// A thread's message loop. Only UI loops exist: the other named threads run
// plain task queues of their own.

#include "base/message_pump_ui.h"

namespace base {

class MessageLoop {
 public:
  enum class Type { TYPE_UI };

  MessageLoop();   // becomes the calling thread's current loop
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  static MessageLoop* current() noexcept;

  Type type() const noexcept { return Type::TYPE_UI; }
  MessagePumpForUI* pump_ui() noexcept { return &pump_; }

 private:
  MessagePumpForUI pump_;
  MessageLoop* previous_;
};

class RunLoop {
 public:
  // Runs the current thread's loop until WM_QUIT; without a loop it returns
  // at once.
  void Run();
};

}  // namespace base
