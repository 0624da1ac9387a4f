#pragma once
// What a screen reader reads of a window: its MSAA tree copied into plain
// values (name, value, role, state, place, children), and the focus and
// selection events it hears while keys and clicks happen.

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

namespace screen_reader {

struct AccessibleNode {
  std::wstring name;
  std::wstring value;
  std::wstring description;
  std::wstring default_action;
  long role = 0;
  long state = 0;
  RECT screen{};
  std::vector<AccessibleNode> children;
  // A list's answer to get_accSelection: the names of the selected objects
  // (one object, or an enumeration of several).
  std::vector<std::wstring> selection;

  bool Has(long flag) const noexcept { return (state & flag) != 0; }
};

// The client object of a window (OBJID_CLIENT) read to `depth` levels; false
// when the window gives none.
bool ReadWindow(HWND window, AccessibleNode* root, int depth = 12);

// Every node under root (root included) for which match is true, in tree order.
std::vector<const AccessibleNode*> FindAll(const AccessibleNode& root,
                                           const std::function<bool(const AccessibleNode&)>& match);
const AccessibleNode* FindByName(const AccessibleNode& root, long role, const std::wstring& name);

// Does the default action of the first object of the window with this role
// and name, as a reader does; false when there is none or it refused.
bool DoDefaultAction(HWND window, long role, const std::wstring& name);

// One event a reader heard: what it was about, as read when it came.
struct HeardEvent {
  DWORD event = 0;
  std::wstring name;
  std::wstring value;
  long role = 0;
  long state = 0;

  bool Has(long flag) const noexcept { return (state & flag) != 0; }
};

// Listens, out of context, to focus, selection, state, name and value changes of a
// process for its lifetime; the events arrive while this thread pumps.
class EventListener {
 public:
  explicit EventListener(DWORD process_id);
  ~EventListener();
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  bool listening() const noexcept { return hook_ != nullptr; }
  const std::vector<HeardEvent>& heard() const;
  void Clear();
  // The last event of the kind, or null.
  const HeardEvent* Last(DWORD event) const;

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

std::string Utf8(const std::wstring& text);

}  // namespace screen_reader
