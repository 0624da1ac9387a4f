#pragma once
// Event types and argument records of the notification bus.

#include "base/ref_counted.h"

namespace app::notify {

enum EventType : int {
  EVENT_PLAYED_VIDEO_UPDATE = 6000,
};

// Base of every event's argument record; senders derive their own.
class EventArgs : public base::RefCountedThreadSafe<EventArgs> {
 public:
  virtual ~EventArgs() = default;
};

class INotify : public base::RefCountedThreadSafe<INotify> {
 public:
  virtual ~INotify() = default;
  virtual void OnNotify(EventType type, base::scoped_refptr<EventArgs> args) = 0;
};

}  // namespace app::notify
