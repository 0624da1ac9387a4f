// The row menu at the display DPI the run sets (ORVA_EXPECT_DPI): items and
// icons scale with it, and a screenshot shows it with its play-mode submenu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "menu/menu_wnd.h"
#include "support/test_window.h"

namespace {

using namespace DuiLib;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

TEST(ScreenshotMenuDpi, RowMenuScalesWithTheDisplay) {
  const char* expected = std::getenv("ORVA_EXPECT_DPI");
  const int dpi = expected ? std::atoi(expected) : 96;
  real_input::MoveTo(::GetDesktopWindow(), 0, 0);
  CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin");
  duilib_test::TestWindow opener(
      L"<Window><Font id='0' face='Microsoft YaHei' size='12' default='true'/><VerticalLayout bkcolor='#FF262423'/></Window>");
  ASSERT_TRUE(opener.Open(100, 100, 900, 700));
  auto* menu = new CMenuWnd(L"LocalListRes/RButtonMenu.xml", &opener.Manager());
  ASSERT_TRUE(menu->ShowMenu(opener.GetHWND(), 160, 140));
  duilib_test::Repaint(menu->GetHWND());
  ASSERT_EQ(menu->Manager().GetDpi(), dpi);
  CMenuElementUI* play = menu->GetMenuItemById(217107);
  EXPECT_EQ(play->GetHeight(), 30 * dpi / 96);  // the skin's 30 px
  CMenuElementUI* mode = menu->GetMenuItemById(217105);
  mode->SetChecked(true);
  auto* modes = static_cast<CMenuElementUI*>(mode->GetParent());
  const RECT& rc = modes->GetPos();
  real_input::MoveTo(menu->GetHWND(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(PumpUntil([&] { return modes->GetSubmenuWindow() != nullptr; }));
  duilib_test::Repaint(modes->GetSubmenuWindow()->GetHWND());
  RECT area{};
  ::GetWindowRect(menu->GetHWND(), &area);
  RECT sub{};
  ::GetWindowRect(modes->GetSubmenuWindow()->GetHWND(), &sub);
  ::UnionRect(&area, &area, &sub);
  ::InflateRect(&area, 16, 16);
  EXPECT_TRUE(duilib_test::SaveScreenRect(area, L"menu_row_play_modes_" + std::to_wstring(dpi) + L"dpi"));
  BroadcastMenuCommand(kCloseAllMenus, nullptr);
  PumpUntil([] { return GetContextMenuObserver().Receivers().empty(); });
  CPaintManagerUI::SetResourcePath(L"");
}

}  // namespace
