#pragma once
// An opener window with a recorder on its paint manager, a scratch skin
// holding the test's menu files, and helpers to find and drive menus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/menu_wnd.h"
#include "support/test_window.h"

namespace menu_test {

// What the opener heard: the "id" of every "itemclick".
class ClickRecorder : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI& msg) override {
    if (msg.sType == DuiLib::kNotifyItemClick) ids.push_back(static_cast<int>(msg.lParam));
  }
  std::vector<int> ids;
};

// Items with sub-items, a checked mode, a disabled item, a separator.
inline const wchar_t kTestMenu[] = LR"(<Window roundcorner="8,8">
  <Font id="0" face="Microsoft YaHei" size="12" default="true"/>
  <Menu bkcolor="#FF262423" bordersize="1" bordercolor="#FF3A3735" inset="4,4,4,4"
        itemtextpadding="32,0,30,0" itemtextcolor="#FFE6E3E0" itemhottextcolor="#FFE6E3E0"
        itemselectedtextcolor="#FFE6E3E0" itemselectedbkcolor="#FF34312F" itemhotbkcolor="#FF34312F"
        itemdisabledtextcolor="#FF555555" itemdisabledbkcolor="#00000000" menudivisioncolor="#FF3A3735">
    <MenuElement name="play" id="101" text="播放"/>
    <MenuDivision height="9"/>
    <MenuElement name="modes" id="102" text="播放模式">
      <MenuElement name="mode1" id="201" text="单个播放" checked="true"/>
      <MenuElement name="mode2" id="202" text="顺序播放"/>
      <MenuElement name="mode3" id="203" text="随机播放"/>
    </MenuElement>
    <MenuElement name="sort" id="103" text="排序">
      <MenuElement name="byname" id="301" text="按名称"/>
      <MenuElement name="bysize" id="302" text="按大小"/>
    </MenuElement>
    <MenuElement name="stop" id="104" text="停止" enabled="false"/>
    <MenuElement name="blank" id="105"/>
  </Menu>
</Window>)";

class MenuTest : public ::testing::Test {
 protected:
  // Away from where other tests put their windows.
  static constexpr int kOpenerLeft = 620;
  static constexpr int kOpenerTop = 420;
  static constexpr int kMenuX = kOpenerLeft + 80;
  static constexpr int kMenuY = kOpenerTop + 80;

  void SetUp() override;
  void TearDown() override;

  // Opens a root menu from a layout file at a screen point; null on failure.
  DuiLib::CMenuWnd* Open(const std::wstring& file, int x, int y);
  static size_t OpenMenus();
  // Opens the test menu and, by hover, the submenu of "播放模式" (id 102);
  // the submenu's window, null when it did not open.
  HWND OpenModesSubmenu(DuiLib::CMenuWnd*& menu);
  // The menu window that shows the item.
  static HWND WindowOf(DuiLib::CControlUI* item);
  // Real input over an item of an open menu.
  static void HoverItem(DuiLib::CControlUI* item);
  static void ClickItem(DuiLib::CControlUI* item);
  static bool WaitAllClosed();
  // Every menu closed and the opener heard exactly one "itemclick", for id.
  void ExpectChosenOnce(int id);
  static DuiLib::CMenuElementUI* Item(DuiLib::CMenuWnd* menu, int id) { return menu->GetMenuItemById(id); }

  duilib_test::ScratchSkin skin_;
  std::unique_ptr<duilib_test::TestWindow> opener_;
  ClickRecorder recorder_;
};

}  // namespace menu_test
