#pragma once
// The notification bus: events are delivered to their listeners on the DATA
// thread, never on the sender's, in the order the listeners registered.

#include <map>
#include <vector>

#include "base/lock.h"
#include "module/module.h"
#include "notify/notify_types.h"

namespace app::notify {

class INotifyMgr : public IModule {
 public:
  virtual void AddNotify(EventType type, base::scoped_refptr<INotify> listener) = 0;
  virtual void RemoveNotify(EventType type, base::scoped_refptr<INotify> listener) = 0;
  virtual void NotifyEvent(EventType type, base::scoped_refptr<EventArgs> args) = 0;
};

class NotifyMgr : public INotifyMgr {
 public:
  NotifyMgr() = default;
  ~NotifyMgr() override = default;

  void Init() override {}
  void Uninit() override {}
  void AddNotify(EventType type, base::scoped_refptr<INotify> listener) override;
  void RemoveNotify(EventType type, base::scoped_refptr<INotify> listener) override;
  void NotifyEvent(EventType type, base::scoped_refptr<EventArgs> args) override;

  // Runs on the DATA thread.
  void DispatchEvent(EventType type, const base::scoped_refptr<EventArgs>& args);

  // How many registrations a type has, or -1 when it has no array at all.
  int ListenerCountForTesting(EventType type);

 private:
  std::map<EventType, std::vector<base::scoped_refptr<INotify>>> listeners_;
  base::LockImpl lock_;
};

}  // namespace app::notify
