#pragma once
// Shared vocabulary of the toolkit: event numbers, event and notification
// records, the interfaces windows and controls implement, small helpers.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

// Event type numbers are part of the contract with the shell: key events lie
// between kEventKeyBegin and kEventKeyEnd, mouse events strictly between
// kEventMouseBegin and kEventMouseEnd.
enum EventTypeUI : int {
  kEventFirst = 1,
  kEventKeyBegin = 2,
  kEventKeyDown = 3,
  kEventKeyUp = 4,
  kEventChar = 5,
  kEventSysKey = 6,
  kEventKeyEnd = 7,
  kEventMouseBegin = 8,
  kEventMouseMove = 9,
  kEventMouseLeave = 10,
  kEventMouseEnter = 11,
  kEventMouseHover = 12,
  kEventButtonDown = 13,
  kEventButtonUp = 14,
  kEventRButtonDown = 15,
  kEventRButtonUp = 16,
  kEventDblClick = 17,
  kEventContextMenu = 18,
  kEventMButtonDown = 19,
  kEventMButtonUp = 20,
  kEventScrollWheel = 21,
  kEventMouseEnd = 22,
  kEventKillFocus = 23,
  kEventSetFocus = 24,
  kEventWindowSize = 25,
  kEventSetCursor = 26,
  kEventTimer = 27,
  kEventLast = 28,
};

inline constexpr bool IsMouseEvent(int type) noexcept {
  return type > kEventMouseBegin && type < kEventMouseEnd;
}
inline constexpr bool IsKeyEvent(int type) noexcept {
  return type > kEventKeyBegin && type < kEventKeyEnd;
}

// Notification type texts the shell reacts to.
inline constexpr wchar_t kNotifyClick[] = L"click";
inline constexpr wchar_t kNotifyItemClick[] = L"itemclick";
inline constexpr wchar_t kNotifyItemActivate[] = L"itemactivate";
inline constexpr wchar_t kNotifyItemSelect[] = L"itemselect";
inline constexpr wchar_t kNotifyKillFocus[] = L"killfocus";
inline constexpr wchar_t kNotifySetFocus[] = L"setfocus";
inline constexpr wchar_t kNotifyHover[] = L"hover";
inline constexpr wchar_t kNotifyLeave[] = L"leave";
inline constexpr wchar_t kNotifyCancelDialog[] = L"CancelDialog";
inline constexpr wchar_t kNotifySelectChanged[] = L"selectchanged";
inline constexpr wchar_t kNotifyTextChanged[] = L"textchanged";
inline constexpr wchar_t kNotifyReturn[] = L"return";
inline constexpr wchar_t kNotifyWindowInit[] = L"windowinit";
inline constexpr wchar_t kNotifyScroll[] = L"scroll";

// One input event delivered to a control.
struct TEventUI {
  int Type = 0;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse{};
  wchar_t chKey = 0;
  WORD wKeyState = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// One notification sent by a control to the window's notifiers.
struct TNotifyUI {
  std::wstring sType;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse{};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class INotifyUI {
 public:
  virtual void Notify(TNotifyUI& msg) = 0;

 protected:
  ~INotifyUI() = default;
};

// A window message hook; setting handled stops further processing.
class IMessageFilterUI {
 public:
  virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;

 protected:
  ~IMessageFilterUI() = default;
};

// Sees every message the UI loop pulls, before any paint manager does.
class IPreTranslateMessage {
 public:
  virtual bool PreTranslateMessage(const MSG* pMsg) = 0;

 protected:
  ~IPreTranslateMessage() = default;
};

// Creates controls for class names the toolkit does not know.
class IDialogBuilderCallback {
 public:
  virtual CControlUI* CreateControl(const wchar_t* pstrClass) = 0;

 protected:
  ~IDialogBuilderCallback() = default;
};

class IContainerUI {
 public:
  virtual CControlUI* GetItemAt(int iIndex) const = 0;
  virtual int GetItemIndex(CControlUI* pControl) const = 0;
  virtual bool SetItemIndex(CControlUI* pControl, int iIndex) = 0;
  virtual int GetCount() const = 0;
  virtual bool Add(CControlUI* pControl) = 0;
  virtual bool AddAt(CControlUI* pControl, int iIndex) = 0;
  virtual bool Remove(CControlUI* pControl) = 0;
  virtual bool RemoveAt(int iIndex) = 0;
  virtual void RemoveAll() = 0;

 protected:
  ~IContainerUI() = default;
};

// Subscribers of one kind of control event. Each returns whether processing
// should go on; the source reports false as soon as one subscriber does.
class CEventSource {
 public:
  using Delegate = std::function<bool(void*)>;

  CEventSource& operator+=(Delegate d) {
    if (d) delegates_.push_back(std::make_shared<const Delegate>(std::move(d)));
    return *this;
  }
  bool operator()(void* param) const {
    // Walked by index over the subscribers present at the start, each held
    // while it runs: a subscriber may add or clear subscribers safely, and
    // an event costs no copy of the list.
    const size_t count = delegates_.size();
    for (size_t i = 0; i < count && i < delegates_.size(); ++i) {
      const std::shared_ptr<const Delegate> d = delegates_[i];
      if (!(*d)(param)) return false;
    }
    return true;
  }
  void Clear() noexcept { delegates_.clear(); }
  bool IsEmpty() const noexcept { return delegates_.empty(); }

 private:
  std::vector<std::shared_ptr<const Delegate>> delegates_;
};

// Control search flags.
enum FindFlags : unsigned {
  kFindAll = 0,
  kFindVisible = 0x01,
  kFindEnabled = 0x02,
  kFindHitTest = 0x04,
  kFindTopFirst = 0x08,
  kFindMeFirst = 0x80,
};
using FindControlTest = std::function<bool(CControlUI*)>;

// Text helpers shared by the parsers and controls.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b) noexcept;
std::wstring ToLower(std::wstring_view s);
bool ParseBool(std::wstring_view s) noexcept;
bool ParseInt(std::wstring_view s, int& out) noexcept;
bool ParseRect(std::wstring_view s, RECT& out) noexcept;
bool ParseSize(std::wstring_view s, SIZE& out) noexcept;
// "#AARRGGBB", "#RRGGBB" (opaque) or "0xAARRGGBB".
bool ParseColor(std::wstring_view s, DWORD& out) noexcept;

inline bool RectIsEmpty(const RECT& rc) noexcept { return rc.right <= rc.left || rc.bottom <= rc.top; }
inline bool RectContains(const RECT& rc, POINT pt) noexcept {
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
inline bool RectContainsRect(const RECT& outer, const RECT& inner) noexcept {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
inline bool RectsIntersect(const RECT& a, const RECT& b) noexcept {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
inline RECT RectShrink(const RECT& rc, const RECT& by) noexcept {
  return RECT{rc.left + by.left, rc.top + by.top, rc.right - by.right, rc.bottom - by.bottom};
}
inline bool RectEquals(const RECT& a, const RECT& b) noexcept {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace DuiLib
