// The transport bar on the real engine, for people to look at: playing,
// paused, the seek bar hovered, and full screen with the bar shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/slide_bar.h"
#include "frame_fixture.h"

namespace {

namespace real_input = duilib_test::real_input;

class TransportScreenshotTest : public frame_test::FrameFixture {
 protected:
  void SetUp() override {
    real_engine_ = true;
    FrameFixture::SetUp();
  }
  IPlayerInstance* Engine() {
    auto* players = app::GetPlayerMgr();
    return players ? players->GetPlayer() : nullptr;
  }
  bool PlayClock() {
    player::PlayRecord record;
    record.kind = player::kKindLocalList;
    record.texts[player::kTextPath] = DuiLib::CPaintManagerUI::GetInstancePath() + L"media\\clock_h264_aac.mp4";
    record.texts[player::kTextName] = L"时钟.mp4";
    return Engine() && Engine()->Play(record) != 0 &&
           duilib_test::PumpUntil([&] { return Engine()->GetState() == player::kStateStarted; }, 10000);
  }
  CSlideBarUI* SeekBar() { return static_cast<CSlideBarUI*>(Find(L"SeekBar")->GetInterface(L"SlideBar")); }
};

TEST_F(TransportScreenshotTest, ScreenshotTheBarPlayingPausedAndHovered) {
  ASSERT_TRUE(OpenFrame());
  SetWindowPos(Window(), nullptr, real_input::kAreaLeft - 400, real_input::kAreaTop - 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(real_input::Activate(Window()));
  ASSERT_TRUE(PlayClock());
  duilib_test::PumpFor(1600);
  EXPECT_TRUE(Find(L"BtnPause")->IsVisible());
  EXPECT_NE(Find(L"TimeText")->GetText(), L"0:00 / 0:00");
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"transport_bar_playing"));

  real_input::Key(VK_SPACE);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return Engine()->GetState() == player::kStatePaused; }, 2000));
  duilib_test::PumpFor(300);
  EXPECT_TRUE(Find(L"BtnPlay")->IsVisible());
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"transport_bar_paused"));

  CSlideBarUI* seek = SeekBar();
  const int at = seek->TrackLeft() + (seek->TrackRight() - seek->TrackLeft()) * 3 / 5;
  real_input::MoveTo(Window(), at, (seek->GetPos().top + seek->GetPos().bottom) / 2);
  duilib_test::PumpFor(200);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(seek->IsHot());
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"transport_bar_seek_hover"));
  Engine()->StopPlayback();
}

// The seek bar reached with Tab while a video plays (paused, so the shot is
// steady): the accent ring goes round the track and its thumb.
TEST_F(TransportScreenshotTest, ScreenshotTheFocusRingOnTheSeekBar) {
  ASSERT_TRUE(OpenFrame());
  // Wholly on the screen at any DPI: what lies off it is never painted.
  RECT wr{};
  GetWindowRect(Window(), &wr);
  const int x = std::max(0, std::min<int>(real_input::kAreaLeft - 400, GetSystemMetrics(SM_CXSCREEN) - (wr.right - wr.left)));
  const int y = std::max(0, std::min<int>(real_input::kAreaTop - 300, GetSystemMetrics(SM_CYSCREEN) - (wr.bottom - wr.top)));
  SetWindowPos(Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  duilib_test::Repaint(Window());
  if (SeekBar()->GetPos().right - SeekBar()->GetPos().left < 100) {
    // At 150 % the window's default size leaves the seek bar no room.
    SetWindowPos(Window(), nullptr, 0, y, GetSystemMetrics(SM_CXSCREEN), wr.bottom - wr.top, SWP_NOZORDER);
    duilib_test::Repaint(Window());
  }
  ASSERT_TRUE(real_input::Activate(Window()));
  ASSERT_TRUE(PlayClock());
  duilib_test::PumpFor(1200);
  ASSERT_TRUE(Engine()->Pause());
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return Engine()->GetState() == player::kStatePaused; }, 2000));
  frame_->OnPlayerStateChanged();
  DuiLib::CPaintManagerUI* pm = SeekBar()->GetManager();
  for (int i = 0; i < 30 && pm->GetFocus() != SeekBar(); ++i) real_input::Key(VK_TAB);
  ASSERT_EQ(pm->GetFocus(), SeekBar());
  duilib_test::Repaint(Window());
  const RECT ring = pm->GetPaintedFocusRing();
  ASSERT_FALSE(IsRectEmpty(&ring)) << " screen " << GetSystemMetrics(SM_CXSCREEN) << "x"
                                   << GetSystemMetrics(SM_CYSCREEN) << " window " << wr.left << "," << wr.top << ","
                                   << wr.right << "," << wr.bottom;
  const RECT& bar = SeekBar()->GetPos();
  EXPECT_GE(ring.left, bar.left - 1);
  EXPECT_LE(ring.right, bar.right + 1);
  EXPECT_LT(ring.bottom - ring.top, bar.bottom - bar.top) << "round the track, not the whole bar";
  // The ring's top edge, away from the track, in the accent colour.
  EXPECT_EQ(duilib_test::ReadPixel(Window(), (ring.left + ring.right) / 2, ring.top), 0x3287FBu);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"focus_ring_seek_bar"));
  Engine()->StopPlayback();
}

TEST_F(TransportScreenshotTest, ScreenshotFullScreenWithTheBarShown) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  ASSERT_TRUE(PlayClock());
  duilib_test::PumpFor(700);
  // Paused: a full-screen picture moving under Wine's software drawing keeps
  // the test's pump so busy that the bar's 2 s would run out inside it.
  ASSERT_TRUE(Engine()->Pause());
  // Straight to the frame rather than through the input queue: the real keys
  // and moves are the other tests' business; this one is the picture.
  frame_->SetWindowMode(FrameFullScreen);
  duilib_test::Repaint(Window());
  ASSERT_TRUE(frame_->IsFullScreen());
  RECT client{};
  GetClientRect(Window(), &client);
  POINT at{client.right / 2, client.bottom / 2};
  POINT screen = at;
  ClientToScreen(Window(), &screen);
  SetCursorPos(screen.x, screen.y);
  SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  ASSERT_TRUE(frame_->IsFullScreenBarShown());
  duilib_test::Repaint(Window());
  RECT video{};
  GetWindowRect(Engine()->GetVideoWindow(), &video);
  MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&video), 2);
  EXPECT_LE(video.bottom, Find(L"TransportBar")->GetPos().top) << "the bar shows under the picture";
  EXPECT_TRUE(Find(L"BtnExitFullScreen")->IsVisible());
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"transport_full_screen_bar"));
  frame_->SetWindowMode(FrameRestored);
  Engine()->StopPlayback();
}

}  // namespace
