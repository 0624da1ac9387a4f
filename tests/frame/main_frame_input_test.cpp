// The caption as a person uses it: real clicks, double clicks and keys
// through the system's input queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frame/app_menu_commands.h"
#include "frame_fixture.h"
#include "menu/menu_wnd.h"

namespace {

namespace real_input = duilib_test::real_input;
using FrameInputTest = frame_test::FrameFixture;

void SendMouseAt(DWORD flags, POINT screen) {
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>((screen.x * 65536LL + w / 2) / w);
  in.mi.dy = static_cast<LONG>((screen.y * 65536LL + h / 2) / h);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(in));
}

// Presses the left button at `from` (client coordinates), moves by `by` in
// steps and lets go, as a hand drags. The hand is another thread: the
// system's move and size loops hold this one until the button is up. (The
// frame tests run alone, so no other test's input mixes in.)
void Drag(HWND hwnd, POINT from, POINT by) {
  real_input::MoveTo(hwnd, from.x, from.y);
  POINT start = from;
  ClientToScreen(hwnd, &start);
  std::atomic<bool> done{false};
  std::thread hand([start, by, &done] {
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, start);
    Sleep(150);
    for (int step = 1; step <= 10; ++step) {
      SendMouseAt(0, POINT{start.x + by.x * step / 10, start.y + by.y * step / 10});
      Sleep(30);
    }
    Sleep(150);
    SendMouseAt(MOUSEEVENTF_LEFTUP, POINT{start.x + by.x, start.y + by.y});
    done = true;
  });
  duilib_test::PumpUntil([&] { return done.load(); }, 5000);
  hand.join();
  duilib_test::PumpFor(100);
}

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

TEST_F(FrameInputTest, DraggingTheCaptionMovesTheWindowAndDraggingAnEdgeResizesItNoSmallerThanTheSkinsMinimum) {
  ASSERT_TRUE(OpenFrame());
  const RECT before = WindowRect(Window());
  Drag(Window(), CentreOf(Find(L"videoname")), POINT{-100, 60});
  const RECT moved = WindowRect(Window());
  EXPECT_EQ(moved.left, before.left - 100);
  EXPECT_EQ(moved.top, before.top + 60);
  EXPECT_EQ(moved.right - moved.left, before.right - before.left) << "a move keeps the size";

  duilib_test::PumpFor(600);
  RECT client{};
  GetClientRect(Window(), &client);
  Drag(Window(), POINT{client.right - 2, client.bottom / 2}, POINT{120, 0});
  const RECT wider = WindowRect(Window());
  EXPECT_EQ(wider.right - wider.left, moved.right - moved.left + 120) << "the right edge did not resize";
  EXPECT_EQ(wider.left, moved.left);

  duilib_test::PumpFor(600);
  GetClientRect(Window(), &client);
  Drag(Window(), POINT{client.right - 2, client.bottom - 2}, POINT{-400, -300});
  const RECT smallest = WindowRect(Window());
  EXPECT_EQ(smallest.right - smallest.left, 905) << "narrower than the skin's minimum";
  EXPECT_EQ(smallest.bottom - smallest.top, 539);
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

TEST_F(FrameInputTest, AltF4ClosesLikeTheCloseButton) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  real_input::KeyWithModifier(VK_MENU, VK_F4);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return engine_.stops == 1; })) << "Alt+F4 did not close";
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"deleted"});
  EXPECT_TRUE(IsWindow(Window()));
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
