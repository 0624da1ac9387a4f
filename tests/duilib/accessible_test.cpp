// The window's objects for screen readers, read in the same process: what
// a reader sees of a small tree, where the focus is when a part of a selected
// item holds it, objects kept after their control or window went, and the
// default action run after the reader's call; and the enumeration a list
// answers for a selection of several.

#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "duilib/accessible_control.h"
#include "duilib/accessible_enum.h"
#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::TestWindow;

namespace {

constexpr wchar_t kLayout[] =
    L"<Window><VerticalLayout>"
    L"<HorizontalLayout height='30'>"
    L"<Button name='close' tooltip='Close' width='30'/>"
    L"<Button name='hidden' text='Hidden' visible='false' width='30'/>"
    L"<Button name='off' text='Off' enabled='false' width='30'/>"
    L"<Option name='pin' text='Pin' width='40'/>"
    L"<Label text='Title' width='60'/><Label width='10'/>"
    L"</HorizontalLayout>"
    L"<List name='list' header='hidden'>"
    L"<ListContainerElement name='row0' height='20'><Label name='name0' text='alpha'/></ListContainerElement>"
    L"<ListContainerElement name='row1' height='20'><Label name='name1' text='bravo'/></ListContainerElement>"
    L"</List></VerticalLayout></Window>";

struct ReleaseCom {
  void operator()(IUnknown* p) const noexcept {
    if (p) p->Release();
  }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ReleaseCom>;

VARIANT Id(long id) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring Name(IAccessible* acc, long child = CHILDID_SELF) {
  BSTR name = nullptr;
  if (FAILED(acc->get_accName(Id(child), &name)) || !name) return {};
  std::wstring text(name);
  ::SysFreeString(name);
  return text;
}

long Role(IAccessible* acc, long child = CHILDID_SELF) {
  VARIANT v;
  ::VariantInit(&v);
  return SUCCEEDED(acc->get_accRole(Id(child), &v)) && v.vt == VT_I4 ? v.lVal : -1;
}

long State(IAccessible* acc, long child = CHILDID_SELF) {
  VARIANT v;
  ::VariantInit(&v);
  return SUCCEEDED(acc->get_accState(Id(child), &v)) && v.vt == VT_I4 ? v.lVal : -1;
}

AccessiblePtr Child(IAccessible* acc, long index) {
  IDispatch* dispatch = nullptr;
  if (acc->get_accChild(Id(index), &dispatch) != S_OK || !dispatch) return nullptr;
  IAccessible* child = nullptr;
  dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
  dispatch->Release();
  return AccessiblePtr(child);
}

long ChildCount(IAccessible* acc) {
  long count = -1;
  acc->get_accChildCount(&count);
  return count;
}

class AccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    window = std::make_unique<TestWindow>(kLayout);
    ASSERT_TRUE(window->Open(30, 30, 300, 120));
    duilib_test::PumpFor(50);
    root = Root();
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    root.reset();
    window.reset();
    if (com_) ::CoUninitialize();
  }
  AccessiblePtr Root() {
    IAccessible* acc = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window->GetHWND(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&acc)))) {
      return nullptr;
    }
    return AccessiblePtr(acc);
  }
  // The root's children by name.
  AccessiblePtr ByName(const std::wstring& name) {
    for (long i = 1; i <= ChildCount(root.get()); ++i) {
      AccessiblePtr child = Child(root.get(), i);
      if (child && Name(child.get()) == name) return child;
    }
    return nullptr;
  }

  bool com_ = false;
  std::unique_ptr<TestWindow> window;
  AccessiblePtr root;
};

TEST_F(AccessibleTest, AReaderSeesTheControlsNotTheLayoutsThatHoldThem) {
  EXPECT_EQ(Role(root.get()), ROLE_SYSTEM_CLIENT);
  std::vector<std::wstring> names;
  std::vector<long> roles;
  for (long i = 1; i <= ChildCount(root.get()); ++i) {
    names.push_back(Name(root.get(), i));
    roles.push_back(Role(root.get(), i));
  }
  // The hidden button and the empty label are not there; the icon button
  // is named by its tooltip.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Close", L"Off", L"Pin", L"Title", L""}));
  EXPECT_EQ(roles, (std::vector<long>{ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CHECKBUTTON,
                                      ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_LIST}));
  EXPECT_TRUE(State(root.get(), 2) & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_FALSE(State(root.get(), 1) & STATE_SYSTEM_UNAVAILABLE);

  static_cast<COptionUI*>(window->Find(L"pin"))->Selected(true);
  EXPECT_TRUE(State(root.get(), 3) & STATE_SYSTEM_CHECKED);

  AccessiblePtr list = Child(root.get(), 5);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(ChildCount(list.get()), 2);
  EXPECT_EQ(Name(list.get(), 1), L"alpha");
  EXPECT_EQ(Role(list.get(), 2), ROLE_SYSTEM_LISTITEM);
  // An item shows no parts.
  AccessiblePtr item = Child(list.get(), 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(ChildCount(item.get()), 0);
}

// A click focuses the label inside an item; the reader hears of the item,
// selected and focused (finding this must not go round in circles).
TEST_F(AccessibleTest, TheFocusOnAPartOfASelectedItemIsTheItemsFocus) {
  auto* list = static_cast<CListUI*>(window->Find(L"list")->GetInterface(L"List"));
  list->SelectItem(1);
  window->Find(L"name1")->SetFocus();
  ASSERT_EQ(window->Manager().GetFocus(), window->Find(L"name1"));
  VARIANT focus;
  ::VariantInit(&focus);
  ASSERT_EQ(root->get_accFocus(&focus), S_OK);
  ASSERT_EQ(focus.vt, VT_DISPATCH);
  IAccessible* item = nullptr;
  focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&item));
  ::VariantClear(&focus);
  AccessiblePtr held(item);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Name(item), L"bravo");
  EXPECT_EQ(State(item) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED), STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED);
}

// Objects a reader keeps outlive what they stand for: they answer
// "disconnected" and never touch a freed control.
TEST_F(AccessibleTest, ObjectsKeptAfterTheirControlOrWindowWentAnswerDisconnected) {
  AccessiblePtr close = ByName(L"Close");
  ASSERT_NE(close, nullptr);
  auto* bar = static_cast<CContainerUI*>(window->Find(L"close")->GetParent()->GetInterface(L"Container"));
  ASSERT_NE(bar, nullptr);
  bar->Remove(window->Find(L"close"));
  duilib_test::PumpFor(50);  // removed children go after the current message
  BSTR name = nullptr;
  EXPECT_EQ(close->get_accName(Id(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(name, nullptr);

  window.reset();
  long count = 0;
  EXPECT_EQ(root->get_accChildCount(&count), RPC_E_DISCONNECTED);
  VARIANT role;
  ::VariantInit(&role);
  EXPECT_EQ(root->get_accRole(Id(CHILDID_SELF), &role), RPC_E_DISCONNECTED);
}

// The default action (a press) runs after the reader's call has returned.
TEST_F(AccessibleTest, TheDefaultActionPressesTheButtonAfterTheCall) {
  AccessiblePtr close = ByName(L"Close");
  ASSERT_NE(close, nullptr);
  window->notes.clear();
  ASSERT_EQ(close->accDoDefaultAction(Id(CHILDID_SELF)), S_OK);
  EXPECT_EQ(std::count(window->notes.begin(), window->notes.end(), L"click:close"), 0);
  EXPECT_TRUE(duilib_test::PumpUntil(
      [&] { return std::count(window->notes.begin(), window->notes.end(), L"click:close") == 1; }, 2000));
}

}  // namespace

namespace {

// An object that only counts its references.
class CountedDispatch final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  ULONG refs = 1;
};

// A list's selection of several, as a reader walks it: Next in steps, past
// the end, Skip, Reset and Clone; every object handed out is the reader's
// to release, and the enumeration releases its own when it goes.
TEST(AccessibleSelectionEnumTest, EnumeratesEveryObjectAndReleasesThemAll) {
  CountedDispatch a, b, c;
  // The enumeration takes over one reference of each.
  for (CountedDispatch* object : {&a, &b, &c}) object->AddRef();
  IEnumVARIANT* items = NewDispatchEnum({&a, &b, &c});
  ASSERT_NE(items, nullptr);
  VARIANT got[4];
  ULONG fetched = 0;
  ASSERT_EQ(items->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(got[0].vt, VT_DISPATCH);
  EXPECT_EQ(got[0].pdispVal, &a);
  EXPECT_EQ(got[1].pdispVal, &b);
  EXPECT_EQ(a.refs, 3u) << "the reader holds one of its own";
  for (int i = 0; i < 2; ++i) ::VariantClear(&got[i]);

  EXPECT_EQ(items->Next(4, got, &fetched), S_FALSE) << "fewer than asked at the end";
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0].pdispVal, &c);
  ::VariantClear(&got[0]);
  EXPECT_EQ(items->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  ASSERT_EQ(items->Reset(), S_OK);
  EXPECT_EQ(items->Skip(2), S_OK);
  IEnumVARIANT* copy = nullptr;
  ASSERT_EQ(items->Clone(&copy), S_OK);
  ASSERT_EQ(copy->Next(1, got, nullptr), S_OK) << "a clone goes on from where it was made";
  EXPECT_EQ(got[0].pdispVal, &c);
  ::VariantClear(&got[0]);
  EXPECT_EQ(items->Skip(5), S_FALSE);
  EXPECT_EQ(items->Next(2, got, nullptr), E_INVALIDARG) << "several need a count back";

  copy->Release();
  EXPECT_EQ(c.refs, 2u) << "the clone shares the objects";
  items->Release();
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
  EXPECT_EQ(c.refs, 1u);
}

// A dialog's parts as a reader needs them: an edit without a name of its own
// is named by the label written before it (not by a label elsewhere, not by
// one behind another control), and the button Enter presses is the default.
TEST(AccessibleDialog, AnEditTakesTheLabelBeforeItAndTheDefaultButtonIsSaid) {
  TestWindow window(
      L"<Window><VerticalLayout>"
      L"<Label text='地址：' height='20'/><Edit name='named' height='24'/>"
      L"<Label text='说明' height='20'/><Button name='between' text='x' height='20'/><Edit name='after_button' height='24'/>"
      L"<Edit name='own' tooltip='自己的名字' height='24'/>"
      L"<HorizontalLayout height='30'><Button name='btnCancel' text='取消'/><Button name='btnOK' text='确定'/></HorizontalLayout>"
      L"</VerticalLayout></Window>");
  ASSERT_TRUE(window.Open(50, 50, 300, 220));
  window.Manager().SetDefaultButtonName(L"btnOK");
  EXPECT_EQ(DescribeForReader(*window.Find(L"named")).name, L"地址：");
  EXPECT_EQ(DescribeForReader(*window.Find(L"after_button")).name, L"");
  EXPECT_EQ(DescribeForReader(*window.Find(L"own")).name, L"自己的名字");
  EXPECT_TRUE(DescribeForReader(*window.Find(L"btnOK")).state & STATE_SYSTEM_DEFAULT);
  EXPECT_FALSE(DescribeForReader(*window.Find(L"btnCancel")).state & STATE_SYSTEM_DEFAULT);
}

}  // namespace
