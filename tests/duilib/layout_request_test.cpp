// Layout requests: a setter that changes nothing requests nothing, one
// request costs one pass, a container refilling its children inside its
// own SetPos costs no extra pass, and a request made during the last pass
// of a layout still gets its layout.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

// A vertical layout that counts its layouts and runs a hook inside SetPos.
class CountingBox : public CVerticalLayoutUI {
 public:
  void SetPos(RECT rc, bool bNeedInvalidate = true) override {
    ++passes;
    if (inside) inside(*this);
    CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
  }
  int passes = 0;
  std::function<void(CountingBox&)> inside;
};


constexpr wchar_t kLayout[] =
    L"<Window><VerticalLayout bkcolor='#FFFFFFFF'>"
    L"  <CountingBox name='box' inset='2,2,2,2' childpadding='1'>"
    L"    <Label name='a' height='20' padding='1,1,1,1' minwidth='5' maxheight='40' bordersize='1'/>"
    L"    <Label name='f' float='true' pos='10,10,50,30'/>"
    L"  </CountingBox>"
    L"</VerticalLayout></Window>";

class LayoutRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TestWindow>(kLayout, &builder);
    ASSERT_TRUE(window->Open(40, 40, 200, 120));
    ASSERT_NE(builder.made, nullptr);
    Settle();
  }
  void Settle() {
    duilib_test::Repaint(window->GetHWND());
    PumpFor(30);
    builder.made->passes = 0;
  }
  // Passes the box takes for one layout request of its child.
  int PassesForOneRequest() {
    window->Find(L"a")->NeedParentUpdate();
    PumpUntil([&] { return !window->Manager().IsUpdateNeeded(); });
    PumpFor(30);
    return builder.made->passes;
  }

  duilib_test::SingleClassBuilder<CountingBox> builder{L"CountingBox"};
  std::unique_ptr<TestWindow> window;
};

struct SameValueSetter {
  const char* name;
  std::function<void(CControlUI& label, CContainerUI& box)> call;
};

TEST_F(LayoutRequests, SettersGivenTheCurrentValueRequestNothing) {
  const SameValueSetter cases[] = {
      {"fixed width", [](CControlUI& c, CContainerUI&) { c.SetFixedWidth(c.GetFixedWidth()); }},
      {"fixed height", [](CControlUI& c, CContainerUI&) { c.SetFixedHeight(c.GetFixedHeight()); }},
      {"padding", [](CControlUI& c, CContainerUI&) { c.SetPadding(c.GetPadding()); }},
      {"min width", [](CControlUI& c, CContainerUI&) { c.SetMinWidth(c.GetMinWidth()); }},
      {"max width", [](CControlUI& c, CContainerUI&) { c.SetMaxWidth(c.GetMaxWidth()); }},
      {"min height", [](CControlUI& c, CContainerUI&) { c.SetMinHeight(c.GetMinHeight()); }},
      {"max height", [](CControlUI& c, CContainerUI&) { c.SetMaxHeight(c.GetMaxHeight()); }},
      {"border size", [](CControlUI& c, CContainerUI&) { c.SetBorderSize(c.GetBorderSize()); }},
      {"visible", [](CControlUI& c, CContainerUI&) { c.SetVisible(true); }},
      {"inset", [](CControlUI&, CContainerUI& b) { b.SetInset(b.GetInset()); }},
      {"child padding", [](CControlUI&, CContainerUI& b) { b.SetChildPadding(b.GetChildPadding()); }},
  };
  CControlUI& label = *window->Find(L"a");
  CControlUI& floating = *window->Find(L"f");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(label, *builder.made);
    EXPECT_FALSE(window->Manager().IsUpdateNeeded());
    EXPECT_FALSE(builder.made->IsUpdateNeeded());
  }
  floating.SetFloatPos(floating.GetFloatPos());
  EXPECT_FALSE(window->Manager().IsUpdateNeeded());
  // A real change still asks for its layout.
  label.SetFixedHeight(21);
  EXPECT_TRUE(window->Manager().IsUpdateNeeded());
}

TEST_F(LayoutRequests, OneRequestIsOnePassEvenWhenSetPosReappliesSizes) {
  // Controls commonly re-apply their sizes while being placed.
  builder.made->inside = [](CountingBox& box) {
    CControlUI* a = box.GetItemAt(0);
    a->SetFixedHeight(a->GetFixedHeight());
    box.SetInset(box.GetInset());
  };
  EXPECT_EQ(PassesForOneRequest(), 1);
}

TEST_F(LayoutRequests, RefillingTheChildrenInsideSetPosCostsNoExtraPass) {
  builder.made->inside = [](CountingBox& box) {
    CContainerUI::RefillScope refill(box);
    box.RemoveAll();
    for (int i = 0; i < 5; ++i) {
      auto* row = new CLabelUI;  // the box owns it
      row->SetFixedHeight(18);
      box.Add(row);
      row->SetText(L"row");
      row->SetPadding(RECT{1, 0, 1, 0});
    }
    box.RemoveAt(4);
  };
  EXPECT_EQ(PassesForOneRequest(), 1);
  ASSERT_EQ(builder.made->GetCount(), 4);
  // The refilled rows are placed by the same pass.
  EXPECT_EQ(builder.made->GetItemAt(1)->GetPos().top, builder.made->GetPos().top + 2 + 18 + 1);
  EXPECT_FALSE(builder.made->IsInRefill());
  // Outside the scope, changing the children asks for a layout again.
  builder.made->inside = nullptr;
  builder.made->RemoveAt(0);
  EXPECT_TRUE(window->Manager().IsUpdateNeeded());
}

TEST_F(LayoutRequests, ARequestMadeDuringTheLastPassStillGetsItsLayout) {
  // The box asks again on each of its first three passes: the third ask
  // falls in the last pass of the first layout.
  builder.made->inside = [](CountingBox& box) {
    if (box.passes <= 3) box.NeedUpdate();
  };
  window->Find(L"a")->NeedParentUpdate();
  EXPECT_TRUE(PumpUntil([&] { return builder.made->passes >= 4; }, 1000));
  PumpFor(50);
  EXPECT_EQ(builder.made->passes, 4);
  EXPECT_FALSE(window->Manager().IsUpdateNeeded());
}

}  // namespace
