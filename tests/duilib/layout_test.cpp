// Layout of containers without a window: sizes, padding, inset, child
// padding, floating and hidden children, min/max limits and scrolling.

#include <gtest/gtest.h>

#include <memory>

#include "duilib/duilib.h"

using namespace DuiLib;

namespace {

struct ChildShape {
  int fixed;        // along the layout axis; 0 stretches
  RECT padding;
  int minSize = 0;
  int maxSize = 9999;
  bool visible = true;
};

struct LayoutCase {
  const char* name;
  bool vertical;
  RECT inset;
  int childPadding;
  std::vector<ChildShape> children;
  std::vector<RECT> expected;  // for visible children, in order
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<CContainerUI> MakeBox(bool vertical) {
  if (vertical) return std::make_unique<CVerticalLayoutUI>();
  return std::make_unique<CHorizontalLayoutUI>();
}

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, PlacesChildren) {
  const LayoutCase& c = GetParam();
  auto box = MakeBox(c.vertical);
  box->SetInset(c.inset);
  box->SetChildPadding(c.childPadding);
  std::vector<CControlUI*> visible;
  for (const ChildShape& shape : c.children) {
    auto* child = new CControlUI;  // owned by the box
    if (c.vertical) {
      child->SetFixedHeight(shape.fixed);
      child->SetMinHeight(shape.minSize);
      child->SetMaxHeight(shape.maxSize);
    } else {
      child->SetFixedWidth(shape.fixed);
      child->SetMinWidth(shape.minSize);
      child->SetMaxWidth(shape.maxSize);
    }
    child->SetPadding(shape.padding);
    child->SetVisible(shape.visible);
    ASSERT_TRUE(box->Add(child));
    if (shape.visible) visible.push_back(child);
  }
  box->SetPos(RECT{10, 20, 210, 320});  // 200 x 300
  ASSERT_EQ(visible.size(), c.expected.size());
  for (size_t i = 0; i < visible.size(); ++i) {
    const RECT& got = visible[i]->GetPos();
    const RECT& want = c.expected[i];
    EXPECT_TRUE(RectEquals(got, want)) << "child " << i << ": got " << got.left << "," << got.top << ","
                                       << got.right << "," << got.bottom << " want " << want.left << ","
                                       << want.top << "," << want.right << "," << want.bottom;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTable,
    ::testing::Values(
        LayoutCase{"vertical_fixed_and_stretch", true, {}, 0,
                   {{50, {}}, {0, {}}, {30, {}}},
                   {{10, 20, 210, 70}, {10, 70, 210, 290}, {10, 290, 210, 320}}},
        LayoutCase{"vertical_inset_padding_childpadding", true, {5, 6, 7, 8}, 4,
                   {{40, {1, 2, 3, 4}}, {0, {}}},
                   // area 15..203 x 26..312; first: y 26+2 .. 68, advance 2+40+4+4
                   {{16, 28, 200, 68}, {15, 76, 203, 312}}},
        LayoutCase{"vertical_two_stretch_share_with_remainder", true, {}, 0,
                   {{0, {}}, {0, {}}, {1, {}}},
                   {{10, 20, 210, 170}, {10, 170, 210, 319}, {10, 319, 210, 320}}},
        LayoutCase{"vertical_hidden_child_takes_no_space", true, {}, 10,
                   {{50, {}}, {70, {}, 0, 9999, false}, {0, {}}},
                   {{10, 20, 210, 70}, {10, 80, 210, 320}}},
        LayoutCase{"vertical_stretch_capped_by_max_leaves_rest_to_other", true, {}, 0,
                   {{0, {}, 0, 60}, {0, {}}},
                   {{10, 20, 210, 80}, {10, 80, 210, 320}}},
        LayoutCase{"vertical_stretch_raised_to_min", true, {}, 0,
                   {{280, {}}, {0, {}, 50}},
                   {{10, 20, 210, 300}, {10, 300, 210, 350}}},
        LayoutCase{"vertical_fixed_clamped_by_max", true, {}, 0,
                   {{100, {}, 0, 40}, {0, {}}},
                   {{10, 20, 210, 60}, {10, 60, 210, 320}}},
        LayoutCase{"horizontal_fixed_and_stretch", false, {}, 0,
                   {{50, {}}, {0, {}}, {30, {}}},
                   {{10, 20, 60, 320}, {60, 20, 180, 320}, {180, 20, 210, 320}}},
        LayoutCase{"horizontal_inset_padding_childpadding", false, {2, 3, 4, 5}, 6,
                   {{20, {1, 1, 1, 1}}, {0, {}}},
                   // area 12..206 x 23..315; second starts at 12+1+20+1+6
                   {{13, 24, 33, 314}, {40, 23, 206, 315}}}));

TEST(Layout, FloatChildIsPlacedRelativeToParentAndTakesNoSpace) {
  CVerticalLayoutUI box;
  auto* floating = new CControlUI;
  floating->SetFloat(true);
  floating->SetFloatPos(RECT{5, 7, 25, 17});
  auto* normal = new CControlUI;
  box.Add(floating);
  box.Add(normal);
  box.SetPos(RECT{100, 100, 200, 200});
  EXPECT_TRUE(RectEquals(floating->GetPos(), RECT{105, 107, 125, 117}));
  EXPECT_TRUE(RectEquals(normal->GetPos(), RECT{100, 100, 200, 200}));
}

TEST(Layout, CrossAxisHonoursFixedSizeAndLimits) {
  CVerticalLayoutUI box;
  auto* narrow = new CControlUI;
  narrow->SetFixedWidth(40);
  narrow->SetFixedHeight(10);
  auto* limited = new CControlUI;
  limited->SetFixedHeight(10);
  limited->SetMaxWidth(70);
  box.Add(narrow);
  box.Add(limited);
  box.SetPos(RECT{0, 0, 200, 100});
  EXPECT_EQ(narrow->GetWidth(), 40);
  EXPECT_EQ(limited->GetWidth(), 70);
}

TEST(Layout, NestedLayoutsFillTheirSlot) {
  CHorizontalLayoutUI row;
  auto* left = new CVerticalLayoutUI;
  left->SetFixedWidth(80);
  auto* top = new CControlUI;
  top->SetFixedHeight(30);
  auto* rest = new CControlUI;
  left->Add(top);
  left->Add(rest);
  row.Add(left);
  row.Add(new CControlUI);
  row.SetPos(RECT{0, 0, 300, 100});
  EXPECT_TRUE(RectEquals(top->GetPos(), RECT{0, 0, 80, 30}));
  EXPECT_TRUE(RectEquals(rest->GetPos(), RECT{0, 30, 80, 100}));
  EXPECT_TRUE(RectEquals(row.GetItemAt(1)->GetPos(), RECT{80, 0, 300, 100}));
}

TEST(Layout, ShowingAHiddenChildRelaysOutOnNextPass) {
  CVerticalLayoutUI box;
  auto* a = new CControlUI;
  a->SetFixedHeight(40);
  a->SetVisible(false);
  auto* b = new CControlUI;
  box.Add(a);
  box.Add(b);
  box.SetPos(RECT{0, 0, 100, 100});
  EXPECT_EQ(b->GetPos().top, 0);
  a->SetVisible(true);
  EXPECT_TRUE(box.IsUpdateNeeded());
  box.SetPos(RECT{0, 0, 100, 100});
  EXPECT_EQ(b->GetPos().top, 40);
}

class ScrollingBox : public ::testing::Test {
 protected:
  void SetUp() override {
    box.EnableScrollBar(true, false);
    for (int i = 0; i < 10; ++i) {
      auto* row = new CControlUI;
      row->SetFixedHeight(30);
      box.Add(row);
    }
    box.SetPos(RECT{0, 0, 100, 100});
  }
  CVerticalLayoutUI box;
};

TEST_F(ScrollingBox, BarAppearsWithTheOverflowAsRange) {
  CScrollBarUI* bar = box.GetVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 300 - 100);
  // Children leave room for the bar on the right.
  EXPECT_EQ(box.GetItemAt(0)->GetPos().right, 100 - bar->GetFixedWidth());
}

TEST_F(ScrollingBox, ScrollPositionMovesChildrenAndIsClamped) {
  box.SetScrollPos(SIZE{0, 45});
  EXPECT_EQ(box.GetScrollPos().cy, 45);
  EXPECT_EQ(box.GetItemAt(0)->GetPos().top, -45);
  EXPECT_EQ(box.GetItemAt(2)->GetPos().top, 15);
  box.SetScrollPos(SIZE{0, 5000});
  EXPECT_EQ(box.GetScrollPos().cy, 200);
  box.SetScrollPos(SIZE{0, -5});
  EXPECT_EQ(box.GetScrollPos().cy, 0);
}

TEST_F(ScrollingBox, LineStepsWithoutAManagerAreEightPixels) {
  box.LineDown(2);
  EXPECT_EQ(box.GetScrollPos().cy, 16);
  box.LineUp(1);
  EXPECT_EQ(box.GetScrollPos().cy, 8);
  box.EndDown();
  EXPECT_EQ(box.GetScrollPos().cy, 200);
  box.PageUp();
  EXPECT_EQ(box.GetScrollPos().cy, 100);
}

TEST(Scrolling, RowsRemovedNearTheEndLeaveTheViewFilledToTheBottom) {
  struct Case {
    int removed;      // rows taken from the end while scrolled to the end
    int expectedPos;  // the clamped position
  };
  for (const Case c : {Case{5, 50}, Case{3, 110}, Case{1, 170}}) {
    SCOPED_TRACE(c.removed);
    CVerticalLayoutUI box;
    box.EnableScrollBar(true, false);
    for (int i = 0; i < 10; ++i) {
      auto* row = new CControlUI;  // the box owns it
      row->SetFixedHeight(30);
      box.Add(row);
    }
    box.SetPos(RECT{0, 0, 100, 100});
    box.EndDown();
    for (int i = 0; i < c.removed; ++i) box.RemoveAt(box.GetCount() - 1);
    box.SetPos(RECT{0, 0, 100, 100});
    EXPECT_EQ(box.GetScrollPos().cy, c.expectedPos);
    EXPECT_EQ(box.GetItemAt(box.GetCount() - 1)->GetPos().bottom, 100);
    EXPECT_EQ(box.GetItemAt(0)->GetPos().top, -c.expectedPos);
  }
}

TEST_F(ScrollingBox, AListClearedWhileScrolledShowsItsNewRowsFromTheTop) {
  box.EndDown();
  box.RemoveAll();
  for (int i = 0; i < 2; ++i) {
    auto* row = new CControlUI;  // the box owns it
    row->SetFixedHeight(30);
    box.Add(row);
  }
  box.SetPos(RECT{0, 0, 100, 100});
  EXPECT_EQ(box.GetScrollPos().cy, 0);
  EXPECT_EQ(box.GetItemAt(0)->GetPos().top, 0);
  EXPECT_EQ(box.GetItemAt(1)->GetPos().bottom, 60);
}

TEST_F(ScrollingBox, BarHidesWhenContentFits) {
  box.RemoveAt(9);
  for (int i = 0; i < 6; ++i) box.RemoveAt(0);
  box.SetPos(RECT{0, 0, 100, 100});
  EXPECT_FALSE(box.GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(box.GetItemAt(0)->GetPos().right, 100);
}

TEST(Container, RemoveWithoutAutoDestroyHandsTheChildBack) {
  CVerticalLayoutUI box;
  bool destroyed = false;
  auto* child = new CControlUI;
  child->OnDestroy += [&destroyed](void*) {
    destroyed = true;
    return true;
  };
  box.Add(child);
  box.SetAutoDestroy(false);
  EXPECT_TRUE(box.Remove(child));
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(box.GetCount(), 0);
  box.SetAutoDestroy(true);
  box.Add(child);
  EXPECT_TRUE(box.RemoveAt(0));
  EXPECT_TRUE(destroyed);
}

TEST(Container, TakeOutHandsTheChildBackParentlessEvenWithAutoDestroy) {
  auto child = std::make_unique<CControlUI>();
  bool destroyed = false;
  child->OnDestroy += [&destroyed](void*) {
    destroyed = true;
    return true;
  };
  {
    CVerticalLayoutUI box;  // destroys its children
    box.Add(child.get());
    EXPECT_TRUE(box.TakeOut(child.get()));
    EXPECT_FALSE(box.TakeOut(child.get()));  // no child any more
    EXPECT_EQ(box.GetCount(), 0);
    // Whoever owns it now finds no parent to reach back to.
    EXPECT_EQ(child->GetParent(), nullptr);
  }
  EXPECT_FALSE(destroyed);
}

TEST(Container, IndexOperationsRejectBadArguments) {
  CVerticalLayoutUI box;
  auto* a = new CControlUI;
  auto* b = new CControlUI;
  EXPECT_FALSE(box.Add(nullptr));
  EXPECT_TRUE(box.Add(a));
  EXPECT_FALSE(box.Add(a));  // already a child
  EXPECT_FALSE(box.AddAt(b, 5));
  EXPECT_TRUE(box.AddAt(b, 0));
  EXPECT_EQ(box.GetItemIndex(b), 0);
  EXPECT_TRUE(box.SetItemIndex(b, 1));
  EXPECT_EQ(box.GetItemAt(1), b);
  EXPECT_FALSE(box.RemoveAt(7));
  EXPECT_EQ(box.GetItemAt(-1), nullptr);
  EXPECT_EQ(a->GetParent(), &box);
}

TEST(Container, FindSubControlExSearchesDescendantsByExactName) {
  CVerticalLayoutUI box;
  auto* inner = new CHorizontalLayoutUI;
  auto* leaf = new CLabelUI;
  leaf->SetName(L"ShowTest");
  inner->Add(leaf);
  box.Add(inner);
  EXPECT_EQ(box.FindSubControlEx(L"ShowTest"), leaf);
  EXPECT_EQ(box.FindSubControlEx(L"showtest"), nullptr);
  EXPECT_EQ(box.FindSubControlEx(L"missing"), nullptr);
}

TEST(Container, VisibilityReachesDescendantsWithoutChangingTheirOwnFlag) {
  CVerticalLayoutUI box;
  auto* inner = new CVerticalLayoutUI;
  auto* leaf = new CControlUI;
  inner->Add(leaf);
  box.Add(inner);
  box.SetVisible(false);
  EXPECT_FALSE(leaf->IsVisible());
  EXPECT_TRUE(leaf->IsOwnVisible());
  box.SetVisible(true);
  EXPECT_TRUE(leaf->IsVisible());
}

TEST(Label, AutoSizeFollowsTextAndStopsAtMaxWidth) {
  CLabelUI label;
  label.SetTextPadding(RECT{3, 0, 5, 0});
  label.SetText(L"ab");
  label.AutoSize();
  const int shortWidth = label.GetFixedWidth();
  EXPECT_GT(shortWidth, 8);
  label.SetText(L"a much longer caption text");
  label.AutoSize();
  const int longWidth = label.GetFixedWidth();
  EXPECT_GT(longWidth, shortWidth);
  label.SetMaxWidth(longWidth - 10);
  label.AutoSize();
  EXPECT_EQ(label.GetFixedWidth(), longWidth - 10);
}

}  // namespace
