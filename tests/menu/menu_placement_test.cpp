// Where menu windows go on the screen: the rectangle rules alone.

#include <gtest/gtest.h>

#include "menu/menu_placement.h"

using DuiLib::PlaceRootMenu;
using DuiLib::PlaceSubmenu;
using DuiLib::SubmenuPlacement;

namespace {

constexpr RECT kMonitor{0, 0, 1280, 1024};

struct RootCase {
  const char* what;
  POINT base;
  RECT expected;
};

TEST(MenuPlacement, RootMenuStaysOnTheMonitor) {
  const SIZE size{200, 300};
  const RootCase cases[] = {
      {"room everywhere: at the point", {100, 100}, {100, 100, 300, 400}},
      {"right edge: moved left to end at the edge", {1200, 100}, {1080, 100, 1280, 400}},
      {"bottom edge: moved up to end at the edge", {100, 900}, {100, 724, 300, 1024}},
      {"bottom right corner: both", {1279, 1023}, {1080, 724, 1280, 1024}},
      {"left of the monitor: moved right", {-50, 100}, {0, 100, 200, 400}},
      {"above the monitor: moved down", {100, -20}, {100, 0, 300, 300}},
  };
  for (const RootCase& c : cases) {
    const RECT rc = PlaceRootMenu(c.base, size, kMonitor);
    EXPECT_EQ(rc.left, c.expected.left) << c.what;
    EXPECT_EQ(rc.top, c.expected.top) << c.what;
    EXPECT_EQ(rc.right, c.expected.right) << c.what;
    EXPECT_EQ(rc.bottom, c.expected.bottom) << c.what;
  }
}

TEST(MenuPlacement, ATallerMenuThanTheMonitorKeepsItsTopVisible) {
  const RECT rc = PlaceRootMenu(POINT{10, 500}, SIZE{100, 1100}, kMonitor);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.bottom - rc.top, 1100);
}

SubmenuPlacement Submenu(RECT parent, RECT item, SIZE size) {
  SubmenuPlacement in;
  in.parentWindow = parent;
  in.ownerItem = item;
  in.inset = RECT{4, 4, 4, 4};
  in.size = size;
  in.workArea = kMonitor;
  return in;
}

TEST(MenuPlacement, SubmenuOpensRightOfItsParentLevelWithItsItem) {
  const RECT rc = PlaceSubmenu(Submenu({100, 100, 300, 400}, {104, 200, 296, 225}, {180, 133}));
  EXPECT_EQ(rc.left, 300);
  EXPECT_EQ(rc.right, 480);
  EXPECT_EQ(rc.top, 196);  // its first item level with the owner item
  EXPECT_EQ(rc.bottom, 329);
}

TEST(MenuPlacement, SubmenuOpensLeftWithoutRoomOnTheRight) {
  const RECT rc = PlaceSubmenu(Submenu({1000, 100, 1200, 400}, {1004, 200, 1196, 225}, {180, 133}));
  EXPECT_EQ(rc.right, 1000);
  EXPECT_EQ(rc.left, 820);
}

TEST(MenuPlacement, SubmenuOpensUpwardWithoutRoomBelow) {
  const RECT rc = PlaceSubmenu(Submenu({100, 700, 300, 1000}, {104, 950, 296, 975}, {180, 133}));
  EXPECT_EQ(rc.bottom, 979);  // ends level with the owner item
  EXPECT_EQ(rc.top, 979 - 133);
}

TEST(MenuPlacement, SubmenuNeverStartsAboveTheWorkArea) {
  const RECT rc = PlaceSubmenu(Submenu({100, 0, 300, 1000}, {104, 500, 296, 525}, {180, 1020}));
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.bottom, 1020);
}

}  // namespace
