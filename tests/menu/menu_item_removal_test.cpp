// Removing sub-items from a menu item: from an open submenu, whose window
// shrinks around what is left, and from a closed one, whose menu stays as it is.

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace menu_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpUntil;

RECT WindowRect(HWND hwnd) {
  RECT rc{};
  ::GetWindowRect(hwnd, &rc);
  return rc;
}

TEST_F(MenuTest, RemovingAShownSubItemShrinksItsSubmenuByThatItemAndKeepsTheRestChoosable) {
  CMenuWnd* menu = nullptr;
  const HWND sub = OpenModesSubmenu(menu);
  ASSERT_NE(sub, nullptr);
  CMenuElementUI* modes = Item(menu, 102);
  CMenuWnd* submenu = modes->GetSubmenuWindow();
  CMenuElementUI* middle = submenu->GetMenuItemById(202);
  ASSERT_NE(middle, nullptr);
  const int item_height = middle->GetHeight();
  ASSERT_GT(item_height, 0);
  const RECT before = WindowRect(sub);
  const RECT root_before = WindowRect(menu->GetHWND());

  ASSERT_TRUE(modes->RemoveAt(1));
  const RECT after = WindowRect(sub);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, (before.bottom - before.top) - item_height);
  const RECT root_after = WindowRect(menu->GetHWND());
  EXPECT_TRUE(::EqualRect(&root_after, &root_before)) << "the menu the submenu opened from keeps its size";
  EXPECT_EQ(submenu->GetMenuItemById(202), nullptr);

  // The item below the removed one moved up into its place and still answers.
  duilib_test::Repaint(sub);
  CMenuElementUI* last = submenu->GetMenuItemById(203);
  ASSERT_NE(last, nullptr);
  HoverItem(last);
  ClickItem(last);
  ExpectChosenOnce(203);
}

TEST_F(MenuTest, RemovingEveryShownSubItemClosesOnlyThatSubmenu) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* sort = Item(menu, 103);
  HoverItem(sort);
  ASSERT_NE(sort->GetSubmenuWindow(), nullptr);
  const HWND sub = sort->GetSubmenuWindow()->GetHWND();
  ASSERT_TRUE(sort->RemoveAt(0));
  ASSERT_TRUE(sort->RemoveAt(0));
  EXPECT_FALSE(sort->RemoveAt(0)) << "nothing left to remove";
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(sub); }));
  EXPECT_TRUE(::IsWindow(menu->GetHWND()));
  EXPECT_EQ(sort->GetSubmenuWindow(), nullptr);
  EXPECT_FALSE(sort->HasSubItems());
  EXPECT_TRUE(recorder_.ids.empty());
}

TEST_F(MenuTest, RemovingFromAClosedItemLeavesItsMenuAsItIsAndItsSubmenuOpensWithoutIt) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* modes = Item(menu, 102);
  const RECT root_before = WindowRect(menu->GetHWND());
  EXPECT_FALSE(modes->RemoveAt(-1));
  EXPECT_FALSE(modes->RemoveAt(3));
  ASSERT_TRUE(modes->RemoveAt(0));
  const RECT root_after = WindowRect(menu->GetHWND());
  EXPECT_TRUE(::EqualRect(&root_after, &root_before));

  HoverItem(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  CMenuWnd* submenu = modes->GetSubmenuWindow();
  EXPECT_EQ(submenu->GetMenuItemById(201), nullptr);
  CMenuElementUI* first = submenu->GetMenuItemById(202);
  CMenuElementUI* second = submenu->GetMenuItemById(203);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two rows high: the removed item left no gap.
  const RECT sub = WindowRect(submenu->GetHWND());
  auto* list = static_cast<CMenuUI*>(submenu->Manager().GetRoot()->GetInterface(L"Menu"));
  ASSERT_NE(list, nullptr);
  const RECT inset = list->GetInset();
  EXPECT_EQ(sub.bottom - sub.top, first->GetHeight() + second->GetHeight() + inset.top + inset.bottom);
}

// A submenu held at its height cap keeps it while what is left still
// overflows, and ends at its last item once everything fits.
TEST_F(MenuTest, ASubmenuAtItsHeightCapShrinksOnlyOnceItsItemsFit) {
  std::wstring xml = L"<Window><Menu inset='2,2,2,2'><MenuElement id='1' text='more'>";
  for (int i = 0; i < 30; ++i) xml += L"<MenuElement id='" + std::to_wstring(100 + i) + L"' text='sub'/>";
  skin_.Write(L"capped_menu.xml", xml + L"</MenuElement></Menu></Window>");
  CMenuWnd* menu = Open(L"capped_menu.xml", kMenuX, 0);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* more = Item(menu, 1);
  HoverItem(more);
  ASSERT_NE(more->GetSubmenuWindow(), nullptr);
  CMenuWnd* submenu = more->GetSubmenuWindow();
  const HWND sub = submenu->GetHWND();
  ASSERT_EQ(WindowRect(sub).bottom - WindowRect(sub).top, 550);  // 30 items would need 750

  ASSERT_TRUE(more->RemoveAt(0));
  EXPECT_EQ(WindowRect(sub).bottom - WindowRect(sub).top, 550) << "29 items still overflow";
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(more->RemoveAt(0));
  auto* list = static_cast<CMenuUI*>(submenu->Manager().GetRoot()->GetInterface(L"Menu"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 19);
  const RECT inset = list->GetInset();
  const int item_height = submenu->GetMenuItemById(129)->GetHeight();
  EXPECT_EQ(WindowRect(sub).bottom - WindowRect(sub).top, 19 * item_height + inset.top + inset.bottom);
}

}  // namespace
}  // namespace menu_test
