// The display modes on a real window: where the window goes and which
// caption buttons show.
#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using FrameModesTest = frame_test::FrameFixture;

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top) + ")";
}

RECT Screen() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

TEST_F(FrameModesTest, AnUnknownModeIsStoredAndChangesNothingElse) {
  ASSERT_TRUE(OpenFrame());
  const RECT before = WindowRect(Window());
  frame_->SetWindowMode(9);
  duilib_test::PumpFor(30);
  EXPECT_EQ(frame_->GetWindowMode(), 9);
  const RECT after = WindowRect(Window());
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_FALSE(IsZoomed(Window()));
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());
  EXPECT_TRUE(Find(L"top")->IsVisible());
}

TEST_F(FrameModesTest, FullScreenCoversTheMonitorWithoutCaptionAndRestoringBringsItBack) {
  ASSERT_TRUE(OpenFrame());
  const RECT normal = WindowRect(Window());
  frame_->SetWindowMode(FrameFullScreen);
  duilib_test::Repaint(Window());
  const RECT full = WindowRect(Window());
  const RECT screen = Screen();
  EXPECT_TRUE(EqualRect(&full, &screen)) << Describe(full);
  EXPECT_FALSE(Find(L"top")->IsVisible());
  EXPECT_TRUE(Find(L"restorebtn")->IsOwnVisible()) << "ready for when the caption comes back";
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cx, screen.right);
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cy, screen.bottom);
  EXPECT_EQ(Find(L"PlayerContainer")->GetPos().top, 0) << "the video starts at the top";

  frame_->SetWindowMode(FrameRestored);
  duilib_test::Repaint(Window());
  const RECT restored = WindowRect(Window());
  EXPECT_TRUE(EqualRect(&restored, &normal)) << Describe(restored);
  EXPECT_FALSE(IsZoomed(Window()));
  EXPECT_TRUE(Find(L"top")->IsVisible());
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cx, 905);
  EXPECT_EQ(frame_->paint_manager().GetMinInfo().cy, 539);
}

TEST_F(FrameModesTest, MaximizingFromFullScreenGivesTheWorkAreaWithTheCaption) {
  ASSERT_TRUE(OpenFrame());
  frame_->SetWindowMode(FrameFullScreen);
  frame_->SetWindowMode(FrameMaximized);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(IsZoomed(Window()));
  EXPECT_TRUE(Find(L"top")->IsVisible());
  EXPECT_TRUE(Find(L"restorebtn")->IsVisible());
  EXPECT_FALSE(frame_->IsFullScreen());
}

TEST_F(FrameModesTest, VideoSizedModesFitTheWindowAroundThePicture) {
  ASSERT_TRUE(OpenFrame());
  const RECT screen = Screen();
  struct Case {
    const char* what;
    int mode;
    SIZE video;
    bool list_hidden;
    bool maximized;
    SIZE window;  // when not maximized
  };
  const Case cases[] = {
      {"one and a half, list hidden", FrameVideoSizeOneAndHalf, {640, 360}, true, false, {964, 614}},
      {"own size beside the list", FrameVideoSize, {640, 480}, false, false, {640 + 4 + 320, 554}},
      {"too small: the default window", FrameVideoSize, {200, 400}, true, false, {960, 540}},
      {"larger than the monitor", FrameVideoSize, {1300, 700}, true, true, {}},
      {"from maximized back to the video's size", FrameVideoSize, {640, 480}, true, false, {644, 554}},
  };
  for (const Case& c : cases) {
    engine_.video_size = c.video;
    frame_->SetListHidden(c.list_hidden);
    duilib_test::Repaint(Window());
    frame_->SetWindowMode(c.mode);
    duilib_test::Repaint(Window());
    EXPECT_EQ(IsZoomed(Window()) != FALSE, c.maximized) << c.what;
    if (c.maximized) {
      EXPECT_EQ(frame_->GetWindowMode(), FrameMaximized) << c.what;
      EXPECT_TRUE(Find(L"restorebtn")->IsVisible()) << c.what;
      continue;
    }
    EXPECT_EQ(frame_->GetWindowMode(), c.mode) << c.what;
    EXPECT_TRUE(Find(L"maxbtn")->IsVisible()) << c.what;
    const RECT rc = WindowRect(Window());
    const RECT expected{(screen.right - c.window.cx) / 2, (screen.bottom - c.window.cy) / 2,
                        (screen.right - c.window.cx) / 2 + c.window.cx, (screen.bottom - c.window.cy) / 2 + c.window.cy};
    EXPECT_TRUE(EqualRect(&rc, &expected)) << c.what << ": " << Describe(rc) << " want " << Describe(expected);
  }
}

TEST_F(FrameModesTest, MinimizedAndDefaultModes) {
  ASSERT_TRUE(OpenFrame());
  const RECT normal = WindowRect(Window());
  frame_->SetWindowMode(FrameMinimized);
  EXPECT_TRUE(IsIconic(Window()));
  EXPECT_EQ(frame_->GetWindowMode(), FrameMinimized);
  ShowWindow(Window(), SW_RESTORE);
  MoveWindow(Window(), 10, 10, 1000, 700, TRUE);
  frame_->SetWindowMode(FrameNormal);
  const RECT back = WindowRect(Window());
  EXPECT_TRUE(EqualRect(&back, &normal)) << Describe(back);
}

}  // namespace
