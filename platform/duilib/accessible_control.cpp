#include "duilib/accessible_control.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/logging.h"
#include "duilib/accessible_enum.h"
#include "duilib/button.h"
#include "duilib/control.h"
#include "duilib/edit.h"
#include "duilib/list.h"
#include "duilib/paint_manager.h"

namespace DuiLib {
namespace {

// Child ids start above any count of children a control can have, so that
// a reader's 1-based child index and a control's id never meet.
constexpr long kFirstAccessibleId = 0x100000;
std::atomic<long> g_next_id{kFirstAccessibleId};

// What the objects of one window share: the window's manager while it
// lives, null after (objects a reader keeps outlive the window).
struct WindowLink {
  CPaintManagerUI* pm = nullptr;
  DWORD thread = 0;
};

std::mutex g_links_mutex;
std::unordered_map<CPaintManagerUI*, std::shared_ptr<WindowLink>>& Links() {
  static auto* links = new std::unordered_map<CPaintManagerUI*, std::shared_ptr<WindowLink>>();
  return *links;
}

std::shared_ptr<WindowLink> LinkFor(CPaintManagerUI* pm) {
  std::lock_guard<std::mutex> lock(g_links_mutex);
  std::shared_ptr<WindowLink>& link = Links()[pm];
  if (!link) {
    link = std::make_shared<WindowLink>();
    link->pm = pm;
    link->thread = ::GetCurrentThreadId();
  }
  return link;
}

IContainerUI* ContainerOf(CControlUI& control) {
  return static_cast<IContainerUI*>(control.GetInterface(L"IContainer"));
}

// Roles whose controls a reader sees as one thing, without parts.
bool IsLeafRole(long role) noexcept {
  switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
    case ROLE_SYSTEM_CHECKBUTTON:
    case ROLE_SYSTEM_RADIOBUTTON:
    case ROLE_SYSTEM_STATICTEXT:
    case ROLE_SYSTEM_TEXT:
    case ROLE_SYSTEM_LISTITEM:
    case ROLE_SYSTEM_OUTLINEITEM:
    case ROLE_SYSTEM_MENUITEM:
    case ROLE_SYSTEM_SLIDER:
    case ROLE_SYSTEM_GRAPHIC:
    case ROLE_SYSTEM_SEPARATOR:
      return true;
    default:
      return false;
  }
}

// The role alone (the control's and its parent's word on it), without the
// states: finding where a control shows must not ask about the focus, whose
// answer depends on where controls show.
long RoleOf(CControlUI& control) {
  TAccessibleInfo info;
  control.DescribeAccessible(info);
  if (CControlUI* parent = control.GetParent()) parent->DescribeAccessibleChild(&control, info);
  return info.role;
}

bool IsItemRole(long role) noexcept {
  return role == ROLE_SYSTEM_LISTITEM || role == ROLE_SYSTEM_OUTLINEITEM || role == ROLE_SYSTEM_MENUITEM;
}

void JoinTexts(CControlUI& control, std::wstring& out) {
  if (!control.IsVisible()) return;
  if (!control.GetText().empty()) {
    if (!out.empty()) out += L", ";
    out += control.GetText();
  }
  if (IContainerUI* container = ContainerOf(control)) {
    for (int i = 0; i < container->GetCount(); ++i) {
      if (CControlUI* child = container->GetItemAt(i)) JoinTexts(*child, out);
    }
  }
}

// The visible texts of a control and its parts, in tree order.
std::wstring TextOf(CControlUI& control) {
  std::wstring text;
  JoinTexts(control, text);
  return text;
}

CControlUI* FindById(CControlUI* control, long id) {
  if (!control) return nullptr;
  if (control->GetAccessibleId() == id) return control;
  if (IContainerUI* container = ContainerOf(*control)) {
    for (int i = 0; i < container->GetCount(); ++i) {
      if (CControlUI* found = FindById(container->GetItemAt(i), id)) return found;
    }
  }
  return nullptr;
}

bool IsWithin(const CControlUI* control, const CControlUI* ancestor) noexcept {
  for (const CControlUI* c = control; c; c = c->GetParent()) {
    if (c == ancestor) return true;
  }
  return false;
}

bool IsMultiSelectable(CControlUI& control) {
  TAccessibleInfo info;
  control.DescribeAccessible(info);
  return (info.state & STATE_SYSTEM_MULTISELECTABLE) != 0;
}

// The child a reader should hear of for a control: a focused list speaks
// of its focused row (in a list of one selection, its selected row).
CControlUI* SelectedChildOrSelf(CControlUI* control) {
  if (!control) return nullptr;
  const bool multiple = IsMultiSelectable(*control);
  CControlUI* selected = nullptr;
  for (CControlUI* child : AccessibleChildren(*control)) {
    const TAccessibleInfo info = DescribeForReader(*child);
    if (!IsItemRole(info.role)) continue;
    if (info.state & STATE_SYSTEM_FOCUSED) return child;
    if (!selected && !multiple && (info.state & STATE_SYSTEM_SELECTED)) selected = child;
  }
  return selected ? selected : control;
}

BSTR ToBstr(const std::wstring& text) {
  return text.empty() ? nullptr : ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Actions a reader asks for run after its call has returned: a button may
// open a modal dialog, which must not run inside the reader's call.
struct PendingAction {
  std::weak_ptr<WindowLink> link;
  long id = 0;
};
std::unordered_map<UINT_PTR, PendingAction>& PendingActions() {
  static auto* actions = new std::unordered_map<UINT_PTR, PendingAction>();
  return *actions;
}

void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  const auto found = PendingActions().find(timer);
  if (found == PendingActions().end()) return;
  const PendingAction action = found->second;
  PendingActions().erase(found);
  const std::shared_ptr<WindowLink> link = action.link.lock();
  if (!link || !link->pm) return;
  if (CControlUI* control = FindById(link->pm->GetRoot(), action.id)) {
    if (control->IsVisible() && control->IsEnabled()) control->Activate();
  }
}

class AccessibleControl final : public IAccessible {
 public:
  // id 0: the window's client object (its root control).
  AccessibleControl(std::shared_ptr<WindowLink> link, long id) : link_(std::move(link)), id_(id) {}
  AccessibleControl(const AccessibleControl&) = delete;
  AccessibleControl& operator=(const AccessibleControl&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: readers use the vtable; there is no type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    if (IsRoot(self)) {
      return ::CreateStdAccessibleObject(Window(), OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    *parent = ObjectFor(AccessibleParent(self));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    *count = static_cast<long>(AccessibleChildren(*self).size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    if (child.lVal == CHILDID_SELF) return E_INVALIDARG;
    *out = ObjectFor(control);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, [this](CControlUI& c, const TAccessibleInfo& info) {
      if (info.name.empty() && IsRoot(&c)) return WindowTitle();
      return info.name;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Text(child, value, [](CControlUI&, const TAccessibleInfo& info) { return info.value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Text(child, text, [](CControlUI&, const TAccessibleInfo& info) { return info.description; });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    ::VariantInit(role);
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    const TAccessibleInfo info = DescribeForReader(*control);
    role->vt = VT_I4;
    role->lVal = info.role != 0 ? info.role : (IsRoot(control) ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_GROUPING);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    ::VariantInit(state);
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    state->vt = VT_I4;
    state->lVal = static_cast<long>(DescribeForReader(*control).state);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    ::VariantInit(focus);
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    CControlUI* focused = SelectedChildOrSelf(AccessibleStandIn(link_->pm->GetFocus()));
    if (!focused || !IsWithin(focused, self)) return S_FALSE;
    return Answer(self, focused, focus);
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    ::VariantInit(selection);
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    std::vector<CControlUI*> selected;
    for (CControlUI* child : AccessibleChildren(*self)) {
      if (DescribeForReader(*child).state & STATE_SYSTEM_SELECTED) selected.push_back(child);
    }
    if (selected.empty()) return S_FALSE;
    if (selected.size() == 1) return Answer(self, selected.front(), selection);
    // Several: an enumeration of their objects, as system lists answer.
    std::vector<IDispatch*> objects;
    objects.reserve(selected.size());
    for (CControlUI* child : selected) objects.push_back(ObjectFor(child));
    selection->vt = VT_UNKNOWN;
    selection->punkVal = NewDispatchEnum(std::move(objects));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, [](CControlUI&, const TAccessibleInfo& info) -> std::wstring {
      switch (info.role) {
        case ROLE_SYSTEM_PUSHBUTTON:
          return L"Press";
        case ROLE_SYSTEM_CHECKBUTTON:
        case ROLE_SYSTEM_RADIOBUTTON:
          return (info.state & STATE_SYSTEM_CHECKED) ? L"Uncheck" : L"Check";
        case ROLE_SYSTEM_MENUITEM:
          return L"Execute";
        case ROLE_SYSTEM_LISTITEM:
        case ROLE_SYSTEM_OUTLINEITEM:
          return L"Double Click";
        default:
          return {};
      }
    });
  }

  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    if (flags & SELFLAG_TAKEFOCUS) {
      if (!control->IsVisible() || !control->IsEnabled()) return S_FALSE;
      control->SetFocus();
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    RECT rc = control->GetPos();
    if (IsRoot(control)) ::GetClientRect(Window(), &rc);
    POINT origin{rc.left, rc.top};
    ::ClientToScreen(Window(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    ::VariantInit(end);
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    CControlUI* from = nullptr;
    if (const HRESULT hr = Resolve(start, &from); FAILED(hr)) return hr;
    CControlUI* to = nullptr;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (start.lVal != CHILDID_SELF) return E_INVALIDARG;
      const std::vector<CControlUI*> children = AccessibleChildren(*from);
      if (!children.empty()) to = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
    } else if (!IsRoot(from)) {
      const bool forward = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT;
      const std::vector<CControlUI*> siblings = AccessibleChildren(*AccessibleParent(from));
      for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != from) continue;
        if (forward && i + 1 < siblings.size()) to = siblings[i + 1];
        if (!forward && i > 0) to = siblings[i - 1];
        break;
      }
    }
    if (!to) return S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = ObjectFor(to);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    ::VariantInit(hit);
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    POINT pt{x, y};
    ::ScreenToClient(Window(), &pt);
    RECT area = self->GetPos();
    if (IsRoot(self)) ::GetClientRect(Window(), &area);
    if (!::PtInRect(&area, pt)) return S_FALSE;
    CControlUI* found = AccessibleStandIn(link_->pm->FindControl(pt));
    if (!found || !IsWithin(found, self)) found = self;
    // The child of this object that holds the point.
    while (found != self && AccessibleParent(found) != self) found = AccessibleParent(found);
    return Answer(self, found, hit);
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    if (!control->IsEnabled()) return S_FALSE;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 0, RunPendingAction);
    if (!timer) return E_FAIL;
    PendingActions()[timer] = PendingAction{link_, control->GetAccessibleId()};
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleControl() = default;

  HWND Window() const { return link_->pm ? link_->pm->GetPaintWindow() : nullptr; }
  bool IsRoot(const CControlUI* control) const { return link_->pm && control == link_->pm->GetRoot(); }

  std::wstring WindowTitle() const {
    const HWND window = Window();
    const int length = window ? ::GetWindowTextLengthW(window) : 0;
    if (length <= 0) return {};
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    title.resize(static_cast<std::size_t>(::GetWindowTextW(window, title.data(), length + 1)));
    return title;
  }

  // The control this object stands for, or why there is none.
  HRESULT Self(CControlUI** out) const {
    *out = nullptr;
    if (::GetCurrentThreadId() != link_->thread) return RPC_E_WRONG_THREAD;
    if (!link_->pm || !link_->pm->GetPaintWindow() || !link_->pm->GetRoot()) return RPC_E_DISCONNECTED;
    CControlUI* root = link_->pm->GetRoot();
    *out = id_ == 0 ? root : FindById(root, id_);
    if (!*out || !(*out)->IsVisible()) {
      *out = nullptr;
      return RPC_E_DISCONNECTED;  // the control went (a row scrolled away)
    }
    return S_OK;
  }

  // CHILDID_SELF, a 1-based index among the children, or the id of a
  // control under this one that a reader sees (from an event).
  HRESULT Resolve(const VARIANT& child, CControlUI** out) const {
    *out = nullptr;
    CControlUI* self = nullptr;
    if (const HRESULT hr = Self(&self); FAILED(hr)) return hr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
      *out = self;
      return S_OK;
    }
    if (child.lVal > 0 && child.lVal < kFirstAccessibleId) {
      const std::vector<CControlUI*> children = AccessibleChildren(*self);
      if (static_cast<std::size_t>(child.lVal) > children.size()) return E_INVALIDARG;
      *out = children[static_cast<std::size_t>(child.lVal) - 1];
      return S_OK;
    }
    CControlUI* found = FindById(self, child.lVal);
    if (!found || found == self || !found->IsVisible() || AccessibleStandIn(found) != found) return E_INVALIDARG;
    *out = found;
    return S_OK;
  }

  CControlUI* AccessibleParent(CControlUI* control) const {
    CControlUI* parent = control->GetParent() ? AccessibleStandIn(control->GetParent()) : nullptr;
    return parent ? parent : link_->pm->GetRoot();
  }

  IDispatch* ObjectFor(CControlUI* control) const {
    const long id = IsRoot(control) ? 0 : control->GetAccessibleId();
    return new AccessibleControl(link_, id);
  }

  // A control as a reader wants it back from this object: CHILDID_SELF for
  // the object itself, else the control's own object.
  HRESULT Answer(CControlUI* self, CControlUI* control, VARIANT* out) const {
    if (control == self) {
      out->vt = VT_I4;
      out->lVal = CHILDID_SELF;
    } else {
      out->vt = VT_DISPATCH;
      out->pdispVal = ObjectFor(control);
    }
    return S_OK;
  }

  template <typename Pick>
  HRESULT Text(const VARIANT& child, BSTR* out, Pick pick) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    CControlUI* control = nullptr;
    if (const HRESULT hr = Resolve(child, &control); FAILED(hr)) return hr;
    const std::wstring text = pick(*control, DescribeForReader(*control));
    *out = ToBstr(text);
    return *out ? S_OK : S_FALSE;
  }

  std::shared_ptr<WindowLink> link_;
  long id_ = 0;
  std::atomic<ULONG> refs_{1};
};

}  // namespace

std::wstring AccessibleTextOf(CControlUI& control) { return TextOf(control); }

long NewAccessibleId() noexcept { return g_next_id.fetch_add(1); }

bool AnswerAccessibleObjectRequest(CPaintManagerUI* pm, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  // The object id arrives as a 32-bit value, sign-extended or not.
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return false;
  if (!pm || !pm->GetPaintWindow() || !pm->GetRoot()) return false;
  auto* object = new AccessibleControl(LinkFor(pm), 0);
  lRes = ::LresultFromObject(IID_IAccessible, wParam, object);
  object->Release();
  if (lRes < 0) LOG_WARNING_MSG("a screen reader's request for the window's object failed");
  return lRes >= 0;
}

void ForgetAccessibleWindow(CPaintManagerUI* pm) noexcept {
  std::lock_guard<std::mutex> lock(g_links_mutex);
  const auto found = Links().find(pm);
  if (found == Links().end()) return;
  found->second->pm = nullptr;
  Links().erase(found);
}

void NotifyAccessibleEvent(DWORD event, CControlUI* control) {
  CPaintManagerUI* pm = control ? control->GetManager() : nullptr;
  const HWND window = pm ? pm->GetPaintWindow() : nullptr;
  if (!window || !pm->GetRoot() || !IsWithin(control, pm->GetRoot())) return;
  CControlUI* shown = AccessibleStandIn(control);
  const long id = !shown || shown == pm->GetRoot() ? CHILDID_SELF : shown->GetAccessibleId();
  ::NotifyWinEvent(event, window, OBJID_CLIENT, id);
}

void NotifyAccessibleFocus(CPaintManagerUI* pm, CControlUI* control) {
  if (!pm || !control) return;
  NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, SelectedChildOrSelf(AccessibleStandIn(control)));
}

void DescribeByKind(CControlUI& control, TAccessibleInfo& info) {
  const std::wstring& tip = control.GetToolTip();
  const std::wstring& text = control.GetText();
  if (auto* option = static_cast<COptionUI*>(control.GetInterface(L"Option"))) {
    info.role = option->GetGroup().empty() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_RADIOBUTTON;
    info.name = text.empty() ? tip : text;
    if (option->IsSelected()) info.state |= STATE_SYSTEM_CHECKED;
  } else if (control.GetInterface(L"Button")) {
    info.role = ROLE_SYSTEM_PUSHBUTTON;
    // An icon button says what its tooltip says.
    info.name = text.empty() ? tip : text;
  } else if (auto* edit = static_cast<CEditUI*>(control.GetInterface(L"Edit"))) {
    info.role = ROLE_SYSTEM_TEXT;
    info.name = tip;
    if (edit->IsPasswordMode()) {
      info.state |= STATE_SYSTEM_PROTECTED;
    } else {
      info.value = text;
    }
    if (edit->IsReadOnly()) info.state |= STATE_SYSTEM_READONLY;
  } else if (auto* item = static_cast<IListItemUI*>(control.GetInterface(L"ListItem"))) {
    info.role = ROLE_SYSTEM_LISTITEM;
    info.name = TextOf(control);
    info.state |= STATE_SYSTEM_SELECTABLE;
    if (item->IsSelected()) info.state |= STATE_SYSTEM_SELECTED;
  } else if (control.GetInterface(L"IListOwner")) {
    info.role = ROLE_SYSTEM_LIST;
    info.name = tip;
  } else if (control.GetInterface(L"Label") || control.GetInterface(L"Text")) {
    // A label without words is decoration.
    if (!text.empty()) {
      info.role = ROLE_SYSTEM_STATICTEXT;
      info.name = text;
    }
  }
}

namespace {

// An edit without a name of its own is named by the label written just
// before it, as a dialog's static text names the edit after it.
std::wstring LabelBefore(CControlUI& control) {
  CControlUI* parent = control.GetParent();
  IContainerUI* container = parent ? ContainerOf(*parent) : nullptr;
  if (!container) return {};
  std::wstring label;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* sibling = container->GetItemAt(i);
    if (sibling == &control) return label;
    if (!sibling || !sibling->IsVisible()) continue;
    label = RoleOf(*sibling) == ROLE_SYSTEM_STATICTEXT ? sibling->GetText() : std::wstring();
  }
  return {};
}

}  // namespace

TAccessibleInfo DescribeForReader(CControlUI& control) {
  TAccessibleInfo info;
  control.DescribeAccessible(info);
  CControlUI* parent = control.GetParent();
  if (parent) parent->DescribeAccessibleChild(&control, info);
  if (info.role == ROLE_SYSTEM_TEXT && info.name.empty()) info.name = LabelBefore(control);
  if (!control.IsVisible()) info.state |= STATE_SYSTEM_INVISIBLE;
  if (!control.IsEnabled()) info.state |= STATE_SYSTEM_UNAVAILABLE;
  switch (info.role) {
    case ROLE_SYSTEM_PUSHBUTTON:
    case ROLE_SYSTEM_CHECKBUTTON:
    case ROLE_SYSTEM_RADIOBUTTON:
    case ROLE_SYSTEM_TEXT:
    case ROLE_SYSTEM_LIST:
    case ROLE_SYSTEM_OUTLINE:
    case ROLE_SYSTEM_MENUITEM:
    case ROLE_SYSTEM_LISTITEM:
    case ROLE_SYSTEM_OUTLINEITEM:
    case ROLE_SYSTEM_SLIDER:
      if (control.IsEnabled() && control.IsKeyboardEnabled()) info.state |= STATE_SYSTEM_FOCUSABLE;
      break;
    default:
      break;
  }
  CPaintManagerUI* pm = control.GetManager();
  if (pm && info.role == ROLE_SYSTEM_PUSHBUTTON && !pm->GetDefaultButtonName().empty() &&
      control.GetName() == pm->GetDefaultButtonName()) {
    info.state |= STATE_SYSTEM_DEFAULT;
  }
  CControlUI* focus = pm ? AccessibleStandIn(pm->GetFocus()) : nullptr;
  if (focus && focus == &control) info.state |= STATE_SYSTEM_FOCUSED;
  // Like a list of the system, a focused list's selected row has the focus
  // (a list of several selected rows marks its focused row itself).
  if (focus && IsItemRole(info.role) && (info.state & STATE_SYSTEM_SELECTED) && parent &&
      focus == AccessibleStandIn(parent) && !IsMultiSelectable(*AccessibleStandIn(parent))) {
    info.state |= STATE_SYSTEM_FOCUSED;
  }
  return info;
}

std::vector<CControlUI*> AccessibleChildren(CControlUI& control) {
  std::vector<CControlUI*> children;
  TAccessibleInfo own;
  control.DescribeAccessible(own);
  if (IsLeafRole(own.role)) return children;
  IContainerUI* container = ContainerOf(control);
  if (!container) return children;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* child = container->GetItemAt(i);
    if (!child || !child->IsVisible()) continue;
    if (RoleOf(*child) != 0) {
      children.push_back(child);
    } else {
      const std::vector<CControlUI*> inner = AccessibleChildren(*child);
      children.insert(children.end(), inner.begin(), inner.end());
    }
  }
  return children;
}

CControlUI* AccessibleStandIn(CControlUI* control) {
  if (!control) return nullptr;
  // The outermost ancestor that shows no parts (a row for its labels), else
  // the nearest one a reader sees.
  CControlUI* shown = nullptr;
  CControlUI* top = control;
  for (CControlUI* c = control; c; c = c->GetParent()) {
    top = c;
    const long role = RoleOf(*c);
    if (role == 0) continue;
    if (IsLeafRole(role)) {
      shown = c;
    } else {
      return shown ? shown : c;
    }
  }
  return shown ? shown : top;
}

}  // namespace DuiLib
