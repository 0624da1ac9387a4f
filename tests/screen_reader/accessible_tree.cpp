#include "accessible_tree.h"

#include <memory>

#include "base/strings.h"

namespace screen_reader {
namespace {

struct ReleaseCom {
  void operator()(IUnknown* p) const noexcept {
    if (p) p->Release();
  }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ReleaseCom>;

VARIANT ChildId(long id) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring TakeBstr(BSTR text) {
  std::wstring out = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
  ::SysFreeString(text);
  return out;
}

void ReadOne(IAccessible* acc, long child, AccessibleNode* node) {
  const VARIANT id = ChildId(child);
  BSTR text = nullptr;
  if (SUCCEEDED(acc->get_accName(id, &text))) node->name = TakeBstr(text);
  text = nullptr;
  if (SUCCEEDED(acc->get_accValue(id, &text))) node->value = TakeBstr(text);
  text = nullptr;
  if (SUCCEEDED(acc->get_accDescription(id, &text))) node->description = TakeBstr(text);
  text = nullptr;
  if (SUCCEEDED(acc->get_accDefaultAction(id, &text))) node->default_action = TakeBstr(text);
  VARIANT v;
  ::VariantInit(&v);
  if (SUCCEEDED(acc->get_accRole(id, &v)) && v.vt == VT_I4) node->role = v.lVal;
  ::VariantClear(&v);
  if (SUCCEEDED(acc->get_accState(id, &v)) && v.vt == VT_I4) node->state = v.lVal;
  ::VariantClear(&v);
  long left = 0, top = 0, width = 0, height = 0;
  if (SUCCEEDED(acc->accLocation(&left, &top, &width, &height, id))) {
    node->screen = RECT{left, top, left + width, top + height};
  }
}

// The name of one object a list answered for its selection.
std::wstring NameOf(IAccessible* acc, const VARIANT& item) {
  AccessibleNode node;
  if (item.vt == VT_I4) {
    ReadOne(acc, item.lVal, &node);
  } else if (item.vt == VT_DISPATCH && item.pdispVal) {
    IAccessible* inner = nullptr;
    item.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner));
    AccessiblePtr held(inner);
    if (held) ReadOne(held.get(), CHILDID_SELF, &node);
  }
  return node.name;
}

void ReadSelection(IAccessible* acc, AccessibleNode* node) {
  VARIANT answer;
  ::VariantInit(&answer);
  if (FAILED(acc->get_accSelection(&answer))) return;
  if (answer.vt == VT_UNKNOWN && answer.punkVal) {
    IEnumVARIANT* items = nullptr;
    answer.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items));
    std::unique_ptr<IEnumVARIANT, ReleaseCom> held(items);
    VARIANT item;
    ::VariantInit(&item);
    ULONG fetched = 0;
    while (held && held->Next(1, &item, &fetched) == S_OK && fetched == 1) {
      node->selection.push_back(NameOf(acc, item));
      ::VariantClear(&item);
    }
  } else if (answer.vt == VT_I4 || answer.vt == VT_DISPATCH) {
    node->selection.push_back(NameOf(acc, answer));
  }
  ::VariantClear(&answer);
}

void ReadTree(IAccessible* acc, AccessibleNode* node, int depth) {
  ReadOne(acc, CHILDID_SELF, node);
  if (node->role == ROLE_SYSTEM_LIST) ReadSelection(acc, node);
  if (depth <= 0) return;
  long count = 0;
  if (FAILED(acc->get_accChildCount(&count))) return;
  for (long i = 1; i <= count; ++i) {
    AccessibleNode child;
    IDispatch* dispatch = nullptr;
    const HRESULT hr = acc->get_accChild(ChildId(i), &dispatch);
    if (hr == S_OK && dispatch) {
      IAccessible* inner = nullptr;
      dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner));
      dispatch->Release();
      AccessiblePtr held(inner);
      if (held) ReadTree(held.get(), &child, depth - 1);
    } else {
      ReadOne(acc, i, &child);  // a simple element of its parent
    }
    node->children.push_back(std::move(child));
  }
}

void Collect(const AccessibleNode& node, const std::function<bool(const AccessibleNode&)>& match,
             std::vector<const AccessibleNode*>& out) {
  if (match(node)) out.push_back(&node);
  for (const AccessibleNode& child : node.children) Collect(child, match, out);
}

struct RawEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
std::vector<RawEvent> g_raw;
std::vector<HeardEvent> g_heard;

// Only noted here: under Wine the program waits while this runs, so asking
// it for the object now would wait on each other.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT) g_raw.push_back(RawEvent{event, window, object, child});
}

// Reads what each noted event was about, as a reader does once the event is in.
void ResolveRawEvents() {
  std::vector<RawEvent> raw;
  raw.swap(g_raw);
  for (const RawEvent& e : raw) {
    IAccessible* acc = nullptr;
    VARIANT id;
    ::VariantInit(&id);
    HeardEvent heard{e.event, {}, {}, 0, 0};
    if (SUCCEEDED(::AccessibleObjectFromEvent(e.window, e.object, e.child, &acc, &id)) && acc) {
      AccessiblePtr held(acc);
      AccessibleNode node;
      ReadOne(acc, id.vt == VT_I4 ? id.lVal : CHILDID_SELF, &node);
      heard.name = node.name;
      heard.value = node.value;
      heard.role = node.role;
      heard.state = node.state;
    }
    g_heard.push_back(std::move(heard));
  }
}

}  // namespace

bool ReadWindow(HWND window, AccessibleNode* root, int depth) {
  IAccessible* acc = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))) ||
      !acc) {
    return false;
  }
  AccessiblePtr held(acc);
  *root = AccessibleNode{};
  ReadTree(acc, root, depth);
  return true;
}

std::vector<const AccessibleNode*> FindAll(const AccessibleNode& root,
                                           const std::function<bool(const AccessibleNode&)>& match) {
  std::vector<const AccessibleNode*> found;
  Collect(root, match, found);
  return found;
}

const AccessibleNode* FindByName(const AccessibleNode& root, long role, const std::wstring& name) {
  const auto found = FindAll(root, [&](const AccessibleNode& n) { return n.role == role && n.name == name; });
  return found.empty() ? nullptr : found.front();
}

namespace {

// Depth first to the object by role and name; true once its action ran.
bool PressIn(IAccessible* node, long role, const std::wstring& name) {
  long count = 0;
  if (FAILED(node->get_accChildCount(&count))) return false;
  for (long i = 1; i <= count; ++i) {
    IDispatch* dispatch = nullptr;
    if (node->get_accChild(ChildId(i), &dispatch) != S_OK || !dispatch) continue;
    IAccessible* inner = nullptr;
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner));
    dispatch->Release();
    AccessiblePtr child(inner);
    if (!child) continue;
    AccessibleNode read;
    ReadOne(child.get(), CHILDID_SELF, &read);
    if (read.role == role && read.name == name) return SUCCEEDED(child->accDoDefaultAction(ChildId(CHILDID_SELF)));
    if (PressIn(child.get(), role, name)) return true;
  }
  return false;
}

}  // namespace

bool DoDefaultAction(HWND window, long role, const std::wstring& name) {
  IAccessible* acc = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))) ||
      !acc) {
    return false;
  }
  AccessiblePtr held(acc);
  return PressIn(acc, role, name);
}

EventListener::EventListener(DWORD process_id) {
  g_heard.clear();
  g_raw.clear();
  hook_ = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, &OnEvent, process_id, 0,
                            WINEVENT_OUTOFCONTEXT);
}

EventListener::~EventListener() {
  if (hook_) ::UnhookWinEvent(hook_);
}

const std::vector<HeardEvent>& EventListener::heard() const {
  ResolveRawEvents();
  return g_heard;
}

void EventListener::Clear() {
  g_raw.clear();
  g_heard.clear();
}

const HeardEvent* EventListener::Last(DWORD event) const {
  ResolveRawEvents();
  for (auto e = g_heard.rbegin(); e != g_heard.rend(); ++e) {
    if (e->event == event) return &*e;
  }
  return nullptr;
}

std::string Utf8(const std::wstring& text) { return base::WideToUtf8(text); }

}  // namespace screen_reader
