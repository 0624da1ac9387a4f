// Real mouse and key input on the list and its rows.

#include <gtest/gtest.h>

#include <algorithm>

#include "tree_list_view_fixture.h"

namespace treelist_test {
namespace {

using duilib_test::real_input::Click;
using duilib_test::real_input::MoveTo;
using duilib_test::real_input::RightClick;
using duilib_test::real_input::Wheel;

int CountEvents(const RecordingTreeList& list, int type, TreeNodeId node) {
  return static_cast<int>(std::count_if(list.events.begin(), list.events.end(),
                                        [&](const auto& e) { return e.type == type && e.node == node; }));
}

int WheelLines() {
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return static_cast<int>(lines);
}

TEST_F(TreeListViewTest, InputOnAnyPartOfARowMapsBackToItsNode) {
  Open(240, 300);
  const auto ids = AddRows(5);
  Settle();
  const int row2 = 2 * kRowHeight + 15;
  Click(Hwnd(), 60, row2);   // the title label
  Click(Hwnd(), 180, row2);  // the detail label
  RightClick(Hwnd(), 200, row2);
  EXPECT_EQ(CountEvents(*list_, DuiLib::kEventButtonDown, ids[2]), 2);
  EXPECT_EQ(CountEvents(*list_, DuiLib::kEventButtonUp, ids[2]), 2);
  EXPECT_EQ(CountEvents(*list_, DuiLib::kEventRButtonDown, ids[2]), 1);
  // Below the last row the list itself is hit: no node.
  Click(Hwnd(), 100, 250);
  EXPECT_EQ(CountEvents(*list_, DuiLib::kEventButtonDown, 0), 1);
  for (const auto& e : list_->events) {
    if (e.type == DuiLib::kEventButtonDown) {
      EXPECT_TRUE(e.node == ids[2] || e.node == 0);
    }
  }
}

TEST_F(TreeListViewTest, NotificationsAndSizesOfARowsControlsReachTheHooks) {
  Open(240, 300);
  const TreeNodeId first = list_->InsertNode(L"first", kFolderTemplate, nullptr, 0, 0);
  const TreeNodeId second = list_->InsertNode(L"second", kFolderTemplate, nullptr, 0, first);
  Settle();
  EXPECT_GT(list_->row_size_events, 0) << "placing a row sizes its controls";
  list_->notes.clear();
  Click(Hwnd(), 10, kRowHeight + 15);  // the second row's "Expand" button
  const auto click = std::find(list_->notes.begin(), list_->notes.end(),
                               std::make_pair(std::wstring(DuiLib::kNotifyClick), second));
  EXPECT_NE(click, list_->notes.end());
  for (const auto& note : list_->notes) EXPECT_NE(note.second, first);
}

TEST_F(TreeListViewTest, OneWheelNotchScrollsTheSystemsLinesOfFontHeightPlusEight) {
  const int lines = WheelLines();
  if (lines == static_cast<int>(WHEEL_PAGESCROLL)) GTEST_SKIP() << "the wheel scrolls pages here";
  Open(240, 300);
  AddRows(100);
  Settle();
  const int step = window_->Manager().GetDefaultFontInfo()->tm.tmHeight + 8;
  Wheel(Hwnd(), 100, 75, -1);
  Layout();
  EXPECT_EQ(list_->ScrollY(), lines * step);
  Wheel(Hwnd(), 100, 75, -2);
  Layout();
  EXPECT_EQ(list_->ScrollY(), 3 * lines * step);
  Wheel(Hwnd(), 100, 75, 1);
  Layout();
  EXPECT_EQ(list_->ScrollY(), 2 * lines * step);
}

TEST_F(TreeListViewTest, HoverFollowsTheRowsThatAWheelScrollMovedUnderTheCursor) {
  Open(240, 300);
  const auto ids = AddRows(100);
  Settle();
  MoveTo(Hwnd(), 100, 75);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == ids[2]; });
  ASSERT_EQ(list_->GetHotNode(), ids[2]);
  Wheel(Hwnd(), 100, 75, -1);
  Layout();
  const int scrolled = list_->ScrollY();
  ASSERT_GT(scrolled, 0);
  const auto under_cursor = ids[static_cast<size_t>((75 + scrolled) / kRowHeight)];
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == under_cursor; });
  EXPECT_EQ(list_->GetHotNode(), under_cursor);
  ASSERT_FALSE(list_->hot_changes.empty());
  EXPECT_EQ(list_->hot_changes.back(), std::make_pair(ids[2], under_cursor));
}

TEST_F(TreeListViewTest, TheHotRowFollowsTheMouseAndClearsWhenItLeavesTheList) {
  Open(240, 300, L"height='240'");
  const auto ids = AddRows(20);
  Settle();
  MoveTo(Hwnd(), 100, 45);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == ids[1]; });
  ASSERT_EQ(list_->GetHotNode(), ids[1]);
  list_->hot_changes.clear();  // wherever the cursor came from
  MoveTo(Hwnd(), 150, 105);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == ids[3]; });
  EXPECT_EQ(list_->GetHotNode(), ids[3]);
  // Below the list, still in the window.
  MoveTo(Hwnd(), 150, 270);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == 0; });
  EXPECT_EQ(list_->GetHotNode(), 0u);
  // Back on a row, then out of the window altogether.
  MoveTo(Hwnd(), 100, 15);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == ids[0]; });
  ASSERT_EQ(list_->GetHotNode(), ids[0]);
  MoveTo(Hwnd(), 400, 15);
  duilib_test::PumpUntil([&] { return list_->GetHotNode() == 0; }, 3000);
  EXPECT_EQ(list_->GetHotNode(), 0u);
  const std::vector<std::pair<TreeNodeId, TreeNodeId>> expected{
      {ids[1], ids[3]}, {ids[3], 0}, {0, ids[0]}, {ids[0], 0}};
  EXPECT_EQ(list_->hot_changes, expected);
}

TEST_F(TreeListViewTest, KeysReachingTheListChangeNothing) {
  Open(240, 300);
  const auto ids = AddRows(100);
  Settle();
  Click(Hwnd(), 60, 45);
  list_->SetSelectedNode(ids[1]);
  list_->events.clear();
  auto key_reached = [&] {
    return std::find(list_->dispatched.begin(), list_->dispatched.end(), DuiLib::kEventKeyDown) !=
           list_->dispatched.end();
  };
  // Windows of tests running beside this one may take the foreground: make
  // sure the keys go to this window before counting on them.
  for (int attempt = 0; attempt < 5 && !key_reached(); ++attempt) {
    list_->dispatched.clear();
    duilib_test::real_input::Activate(Hwnd());
    duilib_test::real_input::Key(VK_DOWN);
  }
  for (WORD vk : {VK_NEXT, VK_END, VK_SPACE, VK_RETURN}) duilib_test::real_input::Key(vk);
  Layout();
  EXPECT_TRUE(key_reached()) << "the keys never reached the list";
  EXPECT_EQ(list_->ScrollY(), 0);
  EXPECT_EQ(list_->GetSelectedNode(), ids[1]);
  for (const auto& e : list_->events) {
    EXPECT_NE(e.type, DuiLib::kEventKeyDown);
    EXPECT_NE(e.type, DuiLib::kEventKeyUp);
  }
}

}  // namespace
}  // namespace treelist_test
