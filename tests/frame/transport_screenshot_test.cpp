// The transport bar on the real engine, for people to look at: playing,
// paused, the seek bar hovered, and full screen with the bar shown.
#include <gtest/gtest.h>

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
