#include "menu_fixture.h"

namespace menu_test {

using duilib_test::PumpFor;
using duilib_test::PumpUntil;
namespace real_input = duilib_test::real_input;

void MenuTest::SetUp() {
  // The first real input takes the display's input lock: other test
  // processes open their windows only once this test is done, so none can
  // cover the menus. The cursor waits in a corner meanwhile.
  real_input::MoveTo(::GetDesktopWindow(), 0, 0);
  skin_.Write(L"test_menu.xml", kTestMenu);
  opener_ = std::make_unique<duilib_test::TestWindow>(
      L"<Window><VerticalLayout name='body' bkcolor='#FF1E1C1B'/></Window>");
  ASSERT_TRUE(opener_->Open(kOpenerLeft, kOpenerTop, 360, 260));
  opener_->Manager().AddNotifier(&recorder_);
  real_input::Activate(opener_->GetHWND());
  // The cursor rests on the opener, away from where the menus open.
  real_input::MoveTo(opener_->GetHWND(), 5, 5);
}

void MenuTest::TearDown() {
  DuiLib::BroadcastMenuCommand(DuiLib::kCloseAllMenus, nullptr);
  WaitAllClosed();
  if (opener_) opener_->Manager().RemoveNotifier(&recorder_);
  opener_.reset();
}

DuiLib::CMenuWnd* MenuTest::Open(const std::wstring& file, int x, int y) {
  auto* menu = new DuiLib::CMenuWnd(file, &opener_->Manager());
  if (!menu->ShowMenu(opener_->GetHWND(), x, y)) return nullptr;
  duilib_test::Repaint(menu->GetHWND());
  return menu;
}

HWND MenuTest::OpenModesSubmenu(DuiLib::CMenuWnd*& menu) {
  menu = Open(L"test_menu.xml", kMenuX, kMenuY);
  if (!menu) return nullptr;
  DuiLib::CMenuElementUI* modes = Item(menu, 102);
  HoverItem(modes);
  return modes->GetSubmenuWindow() ? modes->GetSubmenuWindow()->GetHWND() : nullptr;
}

size_t MenuTest::OpenMenus() { return DuiLib::GetContextMenuObserver().Receivers().size(); }

HWND MenuTest::WindowOf(DuiLib::CControlUI* item) {
  return item && item->GetManager() ? item->GetManager()->GetPaintWindow() : nullptr;
}

namespace {
POINT Centre(DuiLib::CControlUI* item) {
  const RECT& rc = item->GetPos();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
}  // namespace

void MenuTest::HoverItem(DuiLib::CControlUI* item) {
  const POINT pt = Centre(item);
  real_input::MoveTo(WindowOf(item), pt.x, pt.y);
  PumpFor(60);
}

void MenuTest::ClickItem(DuiLib::CControlUI* item) {
  const POINT pt = Centre(item);
  real_input::Click(WindowOf(item), pt.x, pt.y);
  PumpFor(60);
}

void MenuTest::ExpectChosenOnce(int id) {
  ASSERT_TRUE(WaitAllClosed());
  PumpFor(100);  // a second notification would have come by now
  EXPECT_EQ(recorder_.ids, std::vector<int>{id});
}

bool MenuTest::WaitAllClosed() {
  return PumpUntil([] { return OpenMenus() == 0; }, 3000);
}

}  // namespace menu_test
