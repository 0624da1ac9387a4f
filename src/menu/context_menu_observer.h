#pragma once
// The process-wide context-menu observer: every open menu window is a
// receiver, and any of them can ask the others to close through it.

#include <windows.h>

#include <algorithm>
#include <vector>

namespace DuiLib {

// Commands handed to the menu windows.
enum ContextMenuCommand : UINT {
  kCloseAllMenus = 1,           // every menu closes
  kCloseMenusBelowWindow = 2,   // menus that have hWnd among their ancestors close
  kCloseSubmenuWindow = 3,      // hWnd closes if it is a submenu window
};

struct ContextMenuParam {
  UINT wParam = 0;
  HWND hWnd = nullptr;
};

template <typename ParamT>
class ReceiverImpl {
 public:
  virtual bool Receive(ParamT param) = 0;

 protected:
  ~ReceiverImpl() = default;
};

template <typename ParamT>
class ObserverImpl {
 public:
  void AddReceiver(ReceiverImpl<ParamT>* receiver) {
    if (receiver) receivers_.push_back(receiver);
  }
  void RemoveReceiver(ReceiverImpl<ParamT>* receiver) {
    auto it = std::find(receivers_.begin(), receivers_.end(), receiver);
    if (it != receivers_.end()) receivers_.erase(it);
  }
  bool Contains(const ReceiverImpl<ParamT>* receiver) const {
    return std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end();
  }
  // Last added first. A receiver removed while the walk runs is skipped.
  void BroadcastReverse(ParamT param) {
    const auto snapshot = receivers_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      if (Contains(*it)) (*it)->Receive(param);
    }
  }
  const std::vector<ReceiverImpl<ParamT>*>& Receivers() const noexcept { return receivers_; }

 private:
  std::vector<ReceiverImpl<ParamT>*> receivers_;
};

using ContextMenuObserver = ObserverImpl<ContextMenuParam>;

// The one observer of the process (UI thread only).
ContextMenuObserver& GetContextMenuObserver();

inline void BroadcastMenuCommand(UINT command, HWND hWnd) {
  GetContextMenuObserver().BroadcastReverse(ContextMenuParam{command, hWnd});
}

}  // namespace DuiLib
