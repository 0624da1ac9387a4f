// Screenshots of the shipped menus, each open with a submenu, over a dark
// opener as the list would show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "menu/menu_wnd.h"
#include "support/test_window.h"

namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

class ScreenshotMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    real_input::MoveTo(::GetDesktopWindow(), 0, 0);  // takes the display for this test
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin");
    opener_ = std::make_unique<duilib_test::TestWindow>(
        L"<Window><Font id='0' face='Microsoft YaHei' size='12' name='skinDefault' default='true'/>"
        L"<VerticalLayout bkcolor='#FF262423'/></Window>");
    ASSERT_TRUE(opener_->Open(200, 150, 640, 480));
  }
  void TearDown() override {
    BroadcastMenuCommand(kCloseAllMenus, nullptr);
    PumpUntil([] { return GetContextMenuObserver().Receivers().empty(); });
    opener_.reset();
    CPaintManagerUI::SetResourcePath(L"");
  }

  CMenuWnd* Open(const wchar_t* file) {
    auto* menu = new CMenuWnd(file, &opener_->Manager());
    if (!menu->ShowMenu(opener_->GetHWND(), 260, 190)) return nullptr;
    duilib_test::Repaint(menu->GetHWND());
    return menu;
  }
  static void Hover(CControlUI* item) {
    const RECT& rc = item->GetPos();
    real_input::MoveTo(item->GetManager()->GetPaintWindow(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    PumpFor(150);
  }
  // The opener's area with every open menu on it.
  void Shot(const std::wstring& name) {
    RECT area{};
    ::GetWindowRect(opener_->GetHWND(), &area);
    for (auto* receiver : GetContextMenuObserver().Receivers()) {
      if (auto* menu = dynamic_cast<CMenuWnd*>(receiver)) {
        duilib_test::Repaint(menu->GetHWND());
        RECT rc{};
        ::GetWindowRect(menu->GetHWND(), &rc);
        ::UnionRect(&area, &area, &rc);
      }
    }
    RECT shot{area.left + 20, area.top + 20, std::min(area.right, area.left + 520L), std::min(area.bottom, area.top + 420L)};
    EXPECT_TRUE(duilib_test::SaveScreenRect(shot, name));
  }

  std::unique_ptr<duilib_test::TestWindow> opener_;
};

TEST_F(ScreenshotMenu, RowMenuWithThePlayModes) {
  CMenuWnd* menu = Open(L"LocalListRes/RButtonMenu.xml");
  ASSERT_NE(menu, nullptr);
  // As the list leaves it for a selected video in "顺序循环".
  CMenuElementUI* mode = menu->GetMenuItemById(217105);
  ASSERT_NE(mode, nullptr);
  mode->SetChecked(true);
  CMenuElementUI* modes = static_cast<CMenuElementUI*>(mode->GetParent());
  Hover(modes);
  ASSERT_NE(modes->GetSubmenuWindow(), nullptr);
  Hover(modes->GetSubmenuWindow()->GetMenuItemById(217103));
  Shot(L"menu_row_play_modes");
}

TEST_F(ScreenshotMenu, RowMenuWithoutASelectionAndTheSortMenu) {
  CMenuWnd* menu = Open(L"LocalListRes/RButtonMenu.xml");
  ASSERT_NE(menu, nullptr);
  for (int id : {217092, 217100, 220000, 217107}) menu->GetMenuItemById(id)->SetEnabled(false);
  CMenuElementUI* sort = static_cast<CMenuElementUI*>(menu->GetMenuItemById(217096)->GetParent());
  Hover(sort);
  ASSERT_NE(sort->GetSubmenuWindow(), nullptr);
  Shot(L"menu_row_sort_no_selection");
}

TEST_F(ScreenshotMenu, AddMenu) {
  CMenuWnd* menu = Open(L"LocalListRes/AddFileMenu.xml");
  ASSERT_NE(menu, nullptr);
  Hover(menu->GetMenuItemById(220001));
  Shot(L"menu_add");
}

}  // namespace
