// The list: selection by mouse and keys, skipping what cannot be selected,
// activation, notifications and removal.

#include <gtest/gtest.h>

#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::LeftClick;
using duilib_test::TestWindow;

namespace {

std::wstring ListLayout(int rows, int disabledRow) {
  std::wstring xml = L"<Window><List name='list' header='hidden' itemselectedbkcolor='#FF112233'>";
  for (int i = 0; i < rows; ++i) {
    xml += L"<ListContainerElement name='row" + std::to_wstring(i) + L"' height='20'";
    if (i == disabledRow) xml += L" enabled='false'";
    xml += L"/>";
  }
  return xml + L"</List></Window>";
}

class ListFixture : public ::testing::Test {
 protected:
  void Open(int rows, int disabledRow) {
    window = std::make_unique<TestWindow>(ListLayout(rows, disabledRow));
    ASSERT_TRUE(window->Open(30, 30, 200, 100));
    hwnd = window->GetHWND();
    list = static_cast<CListUI*>(window->Find(L"list")->GetInterface(L"List"));
    ASSERT_NE(list, nullptr);
  }
  void Key(WPARAM vk) { ::SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

  std::unique_ptr<TestWindow> window;
  HWND hwnd = nullptr;
  CListUI* list = nullptr;
};

TEST_F(ListFixture, ClickSelectsAndNotifies) {
  Open(5, 2);
  LeftClick(hwnd, 50, 30);  // row 1
  EXPECT_EQ(list->GetCurSel(), 1);
  auto* row = static_cast<CListContainerElementUI*>(window->Find(L"row1"));
  EXPECT_TRUE(row->IsSelected());
  EXPECT_EQ(std::count(window->notes.begin(), window->notes.end(), L"itemclick:row1"), 1);
  EXPECT_EQ(std::count(window->notes.begin(), window->notes.end(), L"itemselect:list"), 1);
  LeftClick(hwnd, 50, 10);  // row 0 takes the selection over
  EXPECT_FALSE(row->IsSelected());
  EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(ListFixture, KeysMoveTheSelectionAndSkipDisabledRows) {
  Open(5, 2);
  LeftClick(hwnd, 50, 30);
  Key(VK_DOWN);
  EXPECT_EQ(list->GetCurSel(), 3);
  Key(VK_UP);
  EXPECT_EQ(list->GetCurSel(), 1);
  Key(VK_END);
  EXPECT_EQ(list->GetCurSel(), 4);
  Key(VK_HOME);
  EXPECT_EQ(list->GetCurSel(), 0);
  Key(VK_UP);  // nothing before the first row
  EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(ListFixture, PageKeysScrollTheViewByItsHeight) {
  Open(20, -1);  // 400 px of rows in a 100 px view
  LeftClick(hwnd, 50, 10);
  Key(VK_NEXT);
  EXPECT_EQ(list->GetScrollPos().cy, 100);
  Key(VK_NEXT);
  EXPECT_EQ(list->GetScrollPos().cy, 200);
  Key(VK_PRIOR);
  EXPECT_EQ(list->GetScrollPos().cy, 100);
  EXPECT_EQ(list->GetCurSel(), 0);  // the selection stays
}

TEST_F(ListFixture, FindSelectableInBothDirections) {
  Open(5, 2);
  EXPECT_EQ(list->FindSelectable(2, true), 3);
  EXPECT_EQ(list->FindSelectable(2, false), 1);
  window->Find(L"row4")->SetVisible(false);
  window->Find(L"row3")->SetEnabled(false);
  EXPECT_EQ(list->FindSelectable(2, true), -1);
  EXPECT_EQ(list->FindSelectable(99, false), 1);
  EXPECT_FALSE(list->SelectItem(2));
  EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(ListFixture, DoubleClickAndReturnActivate) {
  Open(3, -1);
  ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 30));
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 30));
  EXPECT_EQ(std::count(window->notes.begin(), window->notes.end(), L"itemactivate:row1"), 1);
  list->SelectItem(2, true);
  Key(VK_RETURN);
  EXPECT_EQ(std::count(window->notes.begin(), window->notes.end(), L"itemactivate:row2"), 1);
  window->Find(L"row2")->SetEnabled(false);
  EXPECT_FALSE(window->Find(L"row2")->Activate());
}

TEST_F(ListFixture, RemovingRowsKeepsIndexesAndSelectionConsistent) {
  Open(5, -1);
  list->SelectItem(3);
  list->RemoveAt(1);
  EXPECT_EQ(list->GetCurSel(), 2);
  auto* moved = static_cast<IListItemUI*>(window->Find(L"row3")->GetInterface(L"ListItem"));
  EXPECT_EQ(moved->GetIndex(), 2);
  list->RemoveAt(2);
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(ListFixture, SelectingARowBelowTheViewScrollsItIn) {
  Open(20, -1);
  duilib_test::Repaint(hwnd);
  ASSERT_TRUE(list->GetVerticalScrollBar()->IsVisible());
  list->SelectItem(9);
  duilib_test::Repaint(hwnd);
  const RECT& row = window->Find(L"row9")->GetPos();
  EXPECT_LE(row.bottom, 100);
  EXPECT_GE(row.top, 0);
  EXPECT_EQ(list->GetScrollPos().cy, 9 * 20 + 20 - 100);
}

}  // namespace
