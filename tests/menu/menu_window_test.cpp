// The menu window driven by a person's mouse and keyboard: choosing,
// submenus by hover and by key, closing, placement, height caps.

#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"

namespace menu_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

TEST_F(MenuTest, ClickingAnItemSendsOneItemClickAndClosesTheTree) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  const HWND window = menu->GetHWND();
  ClickItem(Item(menu, 101));
  ExpectChosenOnce(101);
  EXPECT_FALSE(::IsWindow(window));
}

TEST_F(MenuTest, ClickingAnItemOfASubmenuReportsItsIdOnce) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* modes = Item(menu, 102);
  HoverItem(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  CMenuElementUI* random = modes->GetSubmenuWindow()->GetMenuItemById(203);
  ASSERT_NE(random, nullptr);
  HoverItem(random);
  ClickItem(random);
  ExpectChosenOnce(203);
}

TEST_F(MenuTest, ReturnOnTheCurrentItemSendsOneItemClickAndClosesTheTree) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  real_input::Key(VK_DOWN);  // the first item
  EXPECT_TRUE(Item(menu, 101)->IsSelected());
  real_input::Key(VK_RETURN);
  ExpectChosenOnce(101);
}

TEST_F(MenuTest, KeysWalkPastSeparatorsAndDisabledItemsAndRightOpensASubmenu) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  real_input::Key(VK_DOWN);
  real_input::Key(VK_DOWN);  // over the separator
  CMenuElementUI* modes = Item(menu, 102);
  EXPECT_TRUE(modes->IsSelected());
  real_input::Key(VK_RIGHT);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  CMenuWnd* submenu = modes->GetSubmenuWindow();
  EXPECT_TRUE(submenu->GetMenuItemById(201)->IsSelected());
  real_input::Key(VK_DOWN);
  real_input::Key(VK_RETURN);
  ExpectChosenOnce(202);
}

TEST_F(MenuTest, ReturnOnAnItemWithSubItemsOpensItsSubmenuInsteadOfChoosingIt) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  real_input::Key(VK_DOWN);
  real_input::Key(VK_DOWN);
  CMenuElementUI* modes = Item(menu, 102);
  ASSERT_TRUE(modes->IsSelected());
  real_input::Key(VK_RETURN);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  EXPECT_TRUE(modes->GetSubmenuWindow()->GetMenuItemById(201)->IsSelected());
  EXPECT_TRUE(recorder_.ids.empty());
  real_input::Key(VK_RETURN);
  ExpectChosenOnce(201);
}

TEST_F(MenuTest, MenusGoWithTheWindowThatOpenedThem) {
  CMenuWnd* menu = nullptr;
  ASSERT_NE(OpenModesSubmenu(menu), nullptr);
  ASSERT_EQ(OpenMenus(), 2u);
  opener_.reset();  // the main window closes while its menu is open
  EXPECT_TRUE(WaitAllClosed());
  EXPECT_TRUE(recorder_.ids.empty());
}

TEST_F(MenuTest, HoverMovesTheOpenSubmenuFromOneItemToTheNext) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* modes = Item(menu, 102);
  CMenuElementUI* sort = Item(menu, 103);
  HoverItem(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  const HWND modesWindow = modes->GetSubmenuWindow()->GetHWND();
  EXPECT_TRUE(::IsWindowVisible(modesWindow));
  HoverItem(sort);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(modesWindow); }));
  EXPECT_EQ(modes->GetSubmenuWindow(), nullptr);
  ASSERT_NE(sort->GetSubmenuWindow(), nullptr);
  EXPECT_NE(sort->GetSubmenuWindow()->GetMenuItemById(301), nullptr);
  EXPECT_EQ(OpenMenus(), 2u);
  // Back again: the first submenu opens with its items, the second closes.
  HoverItem(modes);
  ASSERT_TRUE(PumpUntil([&] { return sort->GetSubmenuWindow() == nullptr && modes->GetSubmenuWindow(); }));
  EXPECT_NE(modes->GetSubmenuWindow()->GetMenuItemById(203), nullptr);
  EXPECT_TRUE(recorder_.ids.empty());
}

TEST_F(MenuTest, LeftClosesOnlyTheSubmenu) {
  CMenuWnd* menu = nullptr;
  const HWND sub = OpenModesSubmenu(menu);
  ASSERT_NE(sub, nullptr);
  const HWND root = menu->GetHWND();
  ASSERT_EQ(::GetFocus(), sub);
  real_input::Key(VK_LEFT);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(sub); }));
  PumpFor(200);
  EXPECT_TRUE(::IsWindow(root));
  EXPECT_EQ(OpenMenus(), 1u);
  EXPECT_EQ(::GetFocus(), root);  // the keyboard is back in the parent menu
  // Left in the root menu closes nothing.
  real_input::Key(VK_LEFT);
  PumpFor(200);
  EXPECT_TRUE(::IsWindow(root));
}

TEST_F(MenuTest, EscapeClosesOnlyTheFocusedMenuWindow) {
  CMenuWnd* menu = nullptr;
  const HWND sub = OpenModesSubmenu(menu);
  ASSERT_NE(sub, nullptr);
  const HWND root = menu->GetHWND();
  real_input::Key(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(sub); }));
  PumpFor(200);
  ASSERT_TRUE(::IsWindow(root));
  real_input::Key(VK_ESCAPE);
  ASSERT_TRUE(WaitAllClosed());
  EXPECT_FALSE(::IsWindow(root));
  EXPECT_TRUE(recorder_.ids.empty());
}

TEST_F(MenuTest, AClickOutsideClosesEveryMenu) {
  CMenuWnd* menu = nullptr;
  ASSERT_NE(OpenModesSubmenu(menu), nullptr);
  ASSERT_EQ(OpenMenus(), 2u);
  real_input::Click(opener_->GetHWND(), 20, 20);  // the opener, left of the menus
  ASSERT_TRUE(WaitAllClosed());
  EXPECT_TRUE(recorder_.ids.empty());
}

TEST_F(MenuTest, ADisabledItemCannotBeChosen) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* stop = Item(menu, 104);
  ClickItem(stop);
  PumpFor(200);
  EXPECT_TRUE(::IsWindow(menu->GetHWND()));
  EXPECT_TRUE(recorder_.ids.empty());
  // Enabled again by the opener, it can.
  stop->SetEnabled(true);
  ClickItem(stop);
  ExpectChosenOnce(104);
}

TEST_F(MenuTest, ARootMenuAtTheRightEdgeEndsAtTheMonitorsEdge) {
  const int screenRight = ::GetSystemMetrics(SM_CXSCREEN);
  CMenuWnd* menu = Open(L"test_menu.xml", screenRight - 10, kMenuY);
  ASSERT_NE(menu, nullptr);
  RECT rc{};
  ::GetWindowRect(menu->GetHWND(), &rc);
  EXPECT_EQ(rc.right, screenRight);
  EXPECT_GT(rc.right - rc.left, 100);
  EXPECT_EQ(rc.top, kMenuY);
  // Its submenu then opens to the left.
  CMenuElementUI* modes = Item(menu, 102);
  HoverItem(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  RECT sub{};
  ::GetWindowRect(modes->GetSubmenuWindow()->GetHWND(), &sub);
  EXPECT_EQ(sub.right, rc.left);
}

TEST_F(MenuTest, TheWindowHasTheSkinsRoundCorners) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  RECT rc{};
  ::GetWindowRect(menu->GetHWND(), &rc);
  HRGN actual = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(::GetWindowRgn(menu->GetHWND(), actual), COMPLEXREGION);
  HRGN expected = ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, 8, 8);
  HRGN diff = ::CreateRectRgn(0, 0, 0, 0);
  // The same area, however the regions happen to be banded.
  EXPECT_EQ(::CombineRgn(diff, actual, expected, RGN_XOR), NULLREGION);
  EXPECT_FALSE(::PtInRegion(actual, 0, 0));
  ::DeleteObject(diff);
  ::DeleteObject(actual);
  ::DeleteObject(expected);
}

TEST_F(MenuTest, ItemSizeComesFromItsTextAndPadding) {
  CMenuWnd* menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* blank = Item(menu, 105);
  const SIZE empty = blank->EstimateSize(SIZE{1280, 1024});
  EXPECT_EQ(empty.cy, 25);
  EXPECT_EQ(empty.cx, 32 + 30 + 5);
  CMenuElementUI* play = Item(menu, 101);
  const SIZE text = play->EstimateSize(SIZE{1280, 1024});
  HDC dc = menu->Manager().GetPaintDC();
  const SIZE measured = CRenderEngine::GetTextSize(dc, &menu->Manager(), L"播放", -1, DT_SINGLELINE);
  EXPECT_EQ(text.cy, 25);
  EXPECT_EQ(text.cx, measured.cx + 32 + 30 + 5);
}

std::wstring ManyItems(int count, int withSubItems) {
  std::wstring xml = L"<Window><Menu inset='2,2,2,2'>";
  xml += L"<MenuElement id='1' text='more'>";
  for (int i = 0; i < withSubItems; ++i) xml += L"<MenuElement id='" + std::to_wstring(100 + i) + L"' text='sub'/>";
  xml += L"</MenuElement>";
  for (int i = 1; i < count; ++i) xml += L"<MenuElement id='" + std::to_wstring(1000 + i) + L"' text='item'/>";
  return xml + L"</Menu></Window>";
}

TEST_F(MenuTest, HeightIsCappedAt1000ForARootMenuAnd550ForASubmenu) {
  // 48 items of 25 pixels would need 1200 (plus the inset).
  skin_.Write(L"tall_menu.xml", ManyItems(48, 30));
  CMenuWnd* menu = Open(L"tall_menu.xml", 900, 0);
  ASSERT_NE(menu, nullptr);
  RECT rc{};
  ::GetWindowRect(menu->GetHWND(), &rc);
  EXPECT_EQ(rc.bottom - rc.top, 1000);
  CMenuElementUI* more = Item(menu, 1);
  HoverItem(more);
  ASSERT_NE(more->GetSubmenuWindow(), nullptr);
  RECT sub{};
  ::GetWindowRect(more->GetSubmenuWindow()->GetHWND(), &sub);
  EXPECT_EQ(sub.bottom - sub.top, 550);  // 30 sub-items would need 750
}

TEST_F(MenuTest, ALayoutThatCannotBeBuiltLeavesAnEmptyMenuThatStillCloses) {
  duilib_test::LogCatcher log;
  CMenuWnd* menu = Open(L"missing_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuItemById(101), nullptr);
  real_input::Click(opener_->GetHWND(), 20, 20);
  EXPECT_TRUE(WaitAllClosed());
}

TEST_F(MenuTest, ANewRootMenuClosesTheOneOpenBefore) {
  CMenuWnd* first = Open(L"test_menu.xml", kMenuX, kMenuY);
  ASSERT_NE(first, nullptr);
  const HWND firstWindow = first->GetHWND();
  CMenuWnd* second = Open(L"test_menu.xml", kMenuX + 50, kMenuY + 50);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(firstWindow); }));
  EXPECT_EQ(OpenMenus(), 1u);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

using namespace DuiLib;

// The shipped menus, opened as the local list opens them.
class ListMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin");
  }
};

TEST_F(ListMenuTest, TheRowMenuCarriesTheListsCommandsWithThePlayModesAsASubmenu) {
  CMenuWnd* menu = Open(L"LocalListRes/RButtonMenu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  for (int id : {217107, 217092, 217100, 220000, 217096, 217098, 217099, 217101, 217102, 217103, 217104, 217105,
                 217106, 217108, 217093})
    EXPECT_NE(menu->GetMenuItemById(id), nullptr) << id;
  // The list checks its current mode, then the user picks another.
  CMenuElementUI* current = menu->GetMenuItemById(217105);
  current->SetChecked(true);
  auto* modes = static_cast<CMenuElementUI*>(current->GetParent());
  ASSERT_TRUE(modes->HasSubItems());
  HoverItem(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  EXPECT_TRUE(modes->GetSubmenuWindow()->GetMenuItemById(217105)->IsChecked());
  CMenuElementUI* random = modes->GetSubmenuWindow()->GetMenuItemById(217103);
  HoverItem(random);
  ClickItem(random);
  ExpectChosenOnce(217103);
}

TEST_F(ListMenuTest, TheAddMenuOffersFilesFolderAndLink) {
  CMenuWnd* menu = Open(L"LocalListRes/AddFileMenu.xml", kMenuX, kMenuY);
  ASSERT_NE(menu, nullptr);
  CMenuElementUI* link = menu->GetMenuItemById(220001);
  ASSERT_NE(link, nullptr);
  EXPECT_NE(menu->GetMenuItemById(217089), nullptr);
  EXPECT_NE(menu->GetMenuItemById(217090), nullptr);
  ClickItem(link);
  ExpectChosenOnce(220001);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

TEST_F(MenuTest, ItemsHaveTheirPlacesAsSoonAsTheMenuIsShown) {
  auto* menu = new DuiLib::CMenuWnd(L"test_menu.xml", &opener_->Manager());
  ASSERT_TRUE(menu->ShowMenu(opener_->GetHWND(), kMenuX, kMenuY));
  // No message pumped yet: an opener clicks or enables items right away.
  const RECT rc = menu->GetMenuItemById(101)->GetPos();
  EXPECT_GT(rc.bottom - rc.top, 0);
  EXPECT_GT(rc.right - rc.left, 0);
}

}  // namespace
}  // namespace menu_test
