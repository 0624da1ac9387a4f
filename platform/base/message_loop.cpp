#include "base/message_loop.h"

namespace base {
namespace {
thread_local MessageLoop* t_current = nullptr;
}

MessageLoop::MessageLoop() : previous_(t_current) { t_current = this; }

MessageLoop::~MessageLoop() { t_current = previous_; }

MessageLoop* MessageLoop::current() noexcept { return t_current; }

void RunLoop::Run() {
  if (MessageLoop* loop = MessageLoop::current()) loop->pump_ui()->Run();
}

}  // namespace base
