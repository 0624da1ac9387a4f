// The caption as a person uses it: real clicks, double clicks and keys
// through the system's input queue.
#include <gtest/gtest.h>

#include "frame/app_menu_commands.h"
#include "frame_fixture.h"
#include "menu/menu_wnd.h"

namespace {

namespace real_input = duilib_test::real_input;
using FrameInputTest = frame_test::FrameFixture;

TEST_F(FrameInputTest, CaptionButtonsMaximizeRestoreAndMinimizeTheWindow) {
  ASSERT_TRUE(OpenFrame());
  const RECT normal = WindowRect(Window());

  POINT at = CentreOf(Find(L"maxbtn"));
  real_input::Click(Window(), at.x, at.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return IsZoomed(Window()) != FALSE; }));
  duilib_test::Repaint(Window());
  EXPECT_EQ(frame_->GetWindowMode(), FrameMaximized);
  EXPECT_FALSE(Find(L"maxbtn")->IsVisible());
  ASSERT_TRUE(Find(L"restorebtn")->IsVisible());

  at = CentreOf(Find(L"restorebtn"));
  real_input::Click(Window(), at.x, at.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return IsZoomed(Window()) == FALSE; }));
  duilib_test::Repaint(Window());
  EXPECT_EQ(frame_->GetWindowMode(), FrameRestored);
  const RECT restored = WindowRect(Window());
  EXPECT_TRUE(EqualRect(&restored, &normal));
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());

  at = CentreOf(Find(L"minbtn"));
  real_input::Click(Window(), at.x, at.y);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return IsIconic(Window()) != FALSE; }));
  EXPECT_EQ(frame_->GetWindowMode(), FrameMinimized);
}

TEST_F(FrameInputTest, DoubleClickOnTheCaptionTogglesMaximizeAndRestoresTheMinimumSize) {
  ASSERT_TRUE(OpenFrame());
  POINT at = CentreOf(Find(L"videoname"));
  real_input::DoubleClick(Window(), at.x, at.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return IsZoomed(Window()) != FALSE; }));
  duilib_test::Repaint(Window());
  EXPECT_EQ(frame_->GetWindowMode(), FrameMaximized);
  EXPECT_TRUE(Find(L"restorebtn")->IsVisible());

  duilib_test::PumpFor(600);  // the next double click is not the second half of this one
  at = CentreOf(Find(L"videoname"));
  real_input::DoubleClick(Window(), at.x, at.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return IsZoomed(Window()) == FALSE; }));
  EXPECT_EQ(frame_->GetWindowMode(), FrameRestored);
  EXPECT_TRUE(Find(L"top")->IsVisible());
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cx, 905);
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cy, 539);

  // A double click on a caption button is two clicks of the button, not a maximize.
  duilib_test::PumpFor(600);
  at = CentreOf(Find(L"barTopMostYes"));
  real_input::DoubleClick(Window(), at.x, at.y);
  duilib_test::PumpFor(100);
  EXPECT_FALSE(IsZoomed(Window()));
}

TEST_F(FrameInputTest, ThePinPairKeepsTheWindowOnTopAndLetsItGo) {
  ASSERT_TRUE(OpenFrame());
  POINT at = CentreOf(Find(L"barTopMostYes"));
  real_input::Click(Window(), at.x, at.y);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(frame_->IsTopMost());
  EXPECT_TRUE(ExStyle(Window()) & WS_EX_TOPMOST);
  EXPECT_FALSE(Find(L"barTopMostYes")->IsVisible());
  ASSERT_TRUE(Find(L"barTopMostNo")->IsVisible());

  duilib_test::PumpFor(600);
  at = CentreOf(Find(L"barTopMostNo"));
  real_input::Click(Window(), at.x, at.y);
  duilib_test::Repaint(Window());
  EXPECT_FALSE(frame_->IsTopMost());
  EXPECT_FALSE(ExStyle(Window()) & WS_EX_TOPMOST);
  EXPECT_TRUE(Find(L"barTopMostYes")->IsVisible());
  EXPECT_FALSE(Find(L"barTopMostNo")->IsVisible());
}

TEST_F(FrameInputTest, TheCloseButtonEndsTheProgramAndSavesTheLibrary) {
  ASSERT_TRUE(OpenFrame());
  QuitPosted();
  const POINT at = CentreOf(Find(L"closebtn"));
  // (The click's own pumping takes the quit message; the close roads test
  // sees it.)
  real_input::Click(Window(), at.x, at.y);
  EXPECT_EQ(engine_.stops, 1) << "the close button did not run the close";
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"deleted"});
  EXPECT_NE(GetFileAttributesW(app::AppPaths::Get().GetPlayListFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

HWND VisibleMenuWindow() {
  HWND menu = FindWindowW(L"CMenuWndUI", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

TEST_F(FrameInputTest, ScreenshotTheMenuButtonOpensTheApplicationMenuUnderItAndExitCloses) {
  ASSERT_TRUE(OpenFrame());
  auto* button = Find(L"BtnMenu");
  POINT at = CentreOf(button);
  real_input::Click(Window(), at.x, at.y);
  ASSERT_TRUE(duilib_test::PumpUntil([] { return VisibleMenuWindow() != nullptr; })) << "no menu opened";
  const HWND menu = VisibleMenuWindow();
  POINT corner{button->GetPos().left, button->GetPos().bottom};
  ClientToScreen(Window(), &corner);
  const RECT placed = WindowRect(menu);
  EXPECT_EQ(placed.left, corner.x - 30);
  EXPECT_EQ(placed.top, corner.y);
  duilib_test::Repaint(menu);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"main_frame_app_menu"));

  auto* menu_window = DuiLib::CMenuWnd::FromMenuWindow(menu);
  ASSERT_NE(menu_window, nullptr);
  for (const int id : {IDM_SETTINGS, IDM_ABOUT}) {
    EXPECT_NE(menu_window->GetMenuItemById(id), nullptr) << id;
  }
  DuiLib::CControlUI* exit_item = menu_window->GetMenuItemById(IDM_EXIT);
  ASSERT_NE(exit_item, nullptr);
  EXPECT_EQ(exit_item->GetText(), L"退出");
  at = CentreOf(exit_item);
  real_input::Click(menu, at.x, at.y);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return engine_.stops == 1; })) << "exit did not close the program";
  EXPECT_TRUE(duilib_test::PumpUntil([] { return VisibleMenuWindow() == nullptr; })) << "the menu stayed open";
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"deleted"});
}

TEST_F(FrameInputTest, F11EntersFullScreenAndEscapeLeavesIt) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  real_input::Key(VK_F11);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(frame_->IsFullScreen());
  EXPECT_EQ(frame_->GetWindowMode(), FrameFullScreen);
  EXPECT_FALSE(Find(L"top")->IsVisible());

  real_input::Key(VK_ESCAPE);
  duilib_test::Repaint(Window());
  EXPECT_FALSE(frame_->IsFullScreen());
  EXPECT_EQ(frame_->GetWindowMode(), FrameRestored);
  EXPECT_TRUE(Find(L"top")->IsVisible());

  // Outside full screen Escape is the list's and the dialogs' business.
  real_input::Key(VK_ESCAPE);
  EXPECT_EQ(frame_->GetWindowMode(), FrameRestored);
}

}  // namespace
