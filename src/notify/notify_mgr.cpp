#include "notify/notify_mgr.h"

#include <algorithm>
#include <utility>

#include "apputil/app_thread.h"
#include "base/logging.h"

namespace app::notify {

using Common::app_thread::AppThread;

void NotifyMgr::AddNotify(EventType type, base::scoped_refptr<INotify> listener) {
  if (!listener) return;
  base::AutoLock hold(lock_);
  listeners_[type].push_back(std::move(listener));
}

void NotifyMgr::RemoveNotify(EventType type, base::scoped_refptr<INotify> listener) {
  if (!listener) return;
  base::AutoLock hold(lock_);
  auto& entries = listeners_[type];
  entries.erase(std::remove(entries.begin(), entries.end(), listener), entries.end());
}

void NotifyMgr::NotifyEvent(EventType type, base::scoped_refptr<EventArgs> args) {
  // The task keeps the bus and the argument alive until it has run; a failed
  // post drops the event.
  base::scoped_refptr<NotifyMgr> self(this);
  AppThread::PostTask(AppThread::DATA,
                      base::Location{"app::notify::NotifyMgr::NotifyEvent", "notify\\notify_mgr", 39},
                      [self, type, args = std::move(args)]() mutable {
                        self->DispatchEvent(type, args);
                        args.reset();
                      });
}

void NotifyMgr::DispatchEvent(EventType type, const base::scoped_refptr<EventArgs>& args) {
  DCHECK_AT(AppThread::CurrentlyOn(AppThread::DATA), "notify\\notify_mgr", 45);
  base::AutoLock hold(lock_);
  for (const auto& listener : listeners_[type]) {
    if (listener) listener->OnNotify(type, args);
  }
}

int NotifyMgr::ListenerCountForTesting(EventType type) {
  base::AutoLock hold(lock_);
  auto it = listeners_.find(type);
  return it == listeners_.end() ? -1 : static_cast<int>(it->second.size());
}

}  // namespace app::notify
