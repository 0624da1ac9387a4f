// The transport bar, the keys and the mouse on the picture as a person uses
// them (real clicks and keys through the input queue), over an engine that
// records what it is asked.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "duilib/accessible_control.h"
#include "frame/picture_notice.h"
#include "frame/slide_bar.h"
#include "frame_fixture.h"

namespace {

namespace real_input = duilib_test::real_input;

class TransportFrameTest : public frame_test::FrameFixture {
 protected:
  // Something plays: 12:34 into 45:00.
  void Playing(int32_t state = player::kStateStarted) {
    engine_.state = state;
    engine_.position = 754000;
    engine_.duration = 2700000;
    frame_->OnPlayerStateChanged();
    duilib_test::Repaint(Window());
  }
  bool Visible(const wchar_t* name) {
    DuiLib::CControlUI* c = Find(name);
    return c && c->IsVisible();
  }
  bool Enabled(const wchar_t* name) {
    DuiLib::CControlUI* c = Find(name);
    return c && c->IsEnabled();
  }
  void ClickOn(const wchar_t* name) {
    DuiLib::CControlUI* c = Find(name);
    ASSERT_NE(c, nullptr) << name;
    const POINT at = CentreOf(c);
    real_input::Click(Window(), at.x, at.y);
    duilib_test::PumpFor(30);
  }
  POINT PictureCentre() { return CentreOf(Find(L"PlayerContainer")); }
};

TEST_F(TransportFrameTest, BarShowsTheTimeAndStateAndIsDisabledWhileNothingPlays) {
  ASSERT_TRUE(OpenFrame());
  EXPECT_EQ(Find(L"TimeText")->GetText(), L"0:00 / 0:00");
  for (const wchar_t* name : {L"BtnPlay", L"BtnStop", L"BtnPrevious", L"BtnNext", L"SeekBar"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_FALSE(frame_->IsTransportTimerRunning());

  Playing();
  EXPECT_EQ(Find(L"TimeText")->GetText(), L"12:34 / 45:00");
  EXPECT_TRUE(Visible(L"BtnPause"));
  EXPECT_FALSE(Visible(L"BtnPlay"));
  EXPECT_TRUE(Enabled(L"BtnStop"));
  EXPECT_TRUE(Enabled(L"SeekBar"));
  EXPECT_TRUE(frame_->IsTransportTimerRunning());

  // The bar follows the engine by itself while it plays.
  engine_.position = 3723000;
  engine_.duration = 5400000;
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return Find(L"TimeText")->GetText() == L"1:02:03 / 1:30:00"; }, 1500));

  Playing(player::kStatePaused);
  EXPECT_TRUE(Visible(L"BtnPlay"));
  EXPECT_TRUE(Enabled(L"BtnPlay"));
  EXPECT_FALSE(frame_->IsTransportTimerRunning()) << "nothing moves while paused";

  Playing();
  ShowWindow(Window(), SW_MINIMIZE);
  duilib_test::PumpFor(50);
  EXPECT_FALSE(frame_->IsTransportTimerRunning()) << "no updates while minimised";
  ShowWindow(Window(), SW_RESTORE);
  duilib_test::PumpFor(50);
  EXPECT_TRUE(frame_->IsTransportTimerRunning());
}

TEST_F(TransportFrameTest, ButtonsAndTheSeekBarSteerTheEngine) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  ClickOn(L"BtnPause");
  EXPECT_EQ(engine_.state, player::kStatePaused);
  ClickOn(L"BtnPlay");
  EXPECT_EQ(engine_.state, player::kStateStarted);

  ClickOn(L"BtnMute");
  EXPECT_TRUE(engine_.muted);
  EXPECT_TRUE(Visible(L"BtnUnmute"));
  ClickOn(L"BtnUnmute");
  EXPECT_FALSE(engine_.muted);

  // A click a quarter along the seek bar jumps there, exactly.
  auto* seek = static_cast<CSlideBarUI*>(Find(L"SeekBar")->GetInterface(L"SlideBar"));
  ASSERT_NE(seek, nullptr);
  const int quarter = seek->TrackLeft() + (seek->TrackRight() - seek->TrackLeft()) / 4;
  real_input::Click(Window(), quarter, CentreOf(seek).y);
  duilib_test::PumpFor(30);
  ASSERT_FALSE(engine_.seeks.empty());
  EXPECT_NEAR(static_cast<double>(engine_.seeks.back()), 2700000 / 4.0, 2700000 / 100.0);
  EXPECT_TRUE(engine_.last_seek_exact);

  // The volume slider at its far left is silence.
  auto* volume = Find(L"VolumeBar");
  real_input::Click(Window(), volume->GetPos().left + 1, CentreOf(volume).y);
  EXPECT_EQ(engine_.volume, 0);

  ClickOn(L"BtnList");
  EXPECT_TRUE(frame_->IsListHidden());
  EXPECT_EQ(Find(L"BtnList")->GetToolTip(), L"显示列表");
  ClickOn(L"BtnList");
  EXPECT_FALSE(frame_->IsListHidden());

  ClickOn(L"BtnStop");
  EXPECT_EQ(engine_.stops, 1);
}

TEST_F(TransportFrameTest, HoveringTheSeekBarShowsTheTimeUnderTheCursor) {
  ASSERT_TRUE(OpenFrame());
  Playing();
  auto* seek = static_cast<CSlideBarUI*>(Find(L"SeekBar")->GetInterface(L"SlideBar"));
  const int half = (seek->TrackLeft() + seek->TrackRight()) / 2;
  real_input::MoveTo(Window(), half, CentreOf(seek).y);
  duilib_test::PumpFor(50);
  EXPECT_TRUE(seek->IsHot());
  EXPECT_NEAR(static_cast<double>(seek->HoverValue()), 1350000.0, 2700000 / 100.0);
  EXPECT_TRUE(engine_.seeks.empty()) << "hovering is not seeking";
}

TEST_F(TransportFrameTest, KeysSteerTheEngineUnlessATextBoxHasThem) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  real_input::Key(VK_SPACE);
  EXPECT_EQ(engine_.state, player::kStatePaused);
  real_input::Key(VK_SPACE);
  EXPECT_EQ(engine_.state, player::kStateStarted);
  real_input::Key(VK_RIGHT);
  ASSERT_EQ(engine_.seeks.size(), 1u);
  EXPECT_EQ(engine_.seeks.back(), 759000);
  real_input::KeyWithModifier(VK_CONTROL, VK_LEFT);
  EXPECT_EQ(engine_.seeks.back(), 729000);
  real_input::Key('M');
  EXPECT_TRUE(engine_.muted);

  // Up and down change the volume only with the focus on the picture.
  const int32_t volume = engine_.volume;
  real_input::Key(VK_UP);
  EXPECT_EQ(engine_.volume, volume);
  Find(L"PlayerContainer")->SetFocus();
  engine_.volume = 50;
  real_input::Key(VK_UP);
  EXPECT_EQ(engine_.volume, 55);
  EXPECT_FALSE(engine_.muted) << "raising the volume unmutes";
  real_input::Key(VK_DOWN);
  EXPECT_EQ(engine_.volume, 50);

  real_input::Key(VK_RETURN);  // Enter on the picture: full screen
  EXPECT_TRUE(frame_->IsFullScreen());
  EXPECT_TRUE(frame_->IsListHidden());
  real_input::Key(VK_ESCAPE);
  EXPECT_FALSE(frame_->IsFullScreen());
  EXPECT_FALSE(frame_->IsListHidden()) << "the list comes back as it was";
}

TEST_F(TransportFrameTest, ClickOnThePicturePausesDoubleClickGoesFullScreenWheelSetsTheVolume) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  const POINT centre = PictureCentre();
  real_input::Click(Window(), centre.x, centre.y);
  EXPECT_EQ(engine_.state, player::kStateStarted) << "a click waits out the double-click time";
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return engine_.state == player::kStatePaused; },
                                     GetDoubleClickTime() + 1000));

  real_input::DoubleClick(Window(), centre.x, centre.y);
  duilib_test::PumpFor(GetDoubleClickTime() + 200);
  EXPECT_TRUE(frame_->IsFullScreen());
  EXPECT_EQ(engine_.state, player::kStatePaused) << "a double click must not also toggle the pause";
  frame_->SetWindowMode(FrameRestored);
  duilib_test::Repaint(Window());

  engine_.volume = 40;
  const POINT again = PictureCentre();
  real_input::Wheel(Window(), again.x, again.y, 2);
  EXPECT_EQ(engine_.volume, 50);
  ASSERT_NE(frame_->picture_notice(), nullptr);
  EXPECT_TRUE(frame_->picture_notice()->IsShown());
  EXPECT_EQ(frame_->picture_notice()->text(), L"音量 50%");
  real_input::Wheel(Window(), again.x, again.y, -1);
  EXPECT_EQ(engine_.volume, 45);
}

TEST_F(TransportFrameTest, FullScreenShowsThePictureAloneAndTheBarOnlyWhileTheMouseMoves) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  frame_->SetListHidden(false);
  real_input::Key(VK_F11);
  duilib_test::Repaint(Window());
  ASSERT_TRUE(frame_->IsFullScreen());
  EXPECT_TRUE(frame_->IsListHidden());
  EXPECT_FALSE(Visible(L"TransportBar"));

  const POINT centre = PictureCentre();
  real_input::MoveTo(Window(), centre.x + 40, centre.y + 10);
  real_input::MoveTo(Window(), centre.x + 60, centre.y + 20);
  EXPECT_TRUE(frame_->IsFullScreenBarShown());
  EXPECT_TRUE(Visible(L"TransportBar"));
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return !frame_->IsFullScreenBarShown(); },
                                     CMainFrame::kFullScreenBarIdleMs + 1500));
  EXPECT_FALSE(Visible(L"TransportBar"));

  real_input::Key(VK_ESCAPE);
  duilib_test::Repaint(Window());
  EXPECT_FALSE(frame_->IsFullScreen());
  EXPECT_TRUE(Visible(L"TransportBar"));
  EXPECT_FALSE(frame_->IsListHidden());
}

TEST_F(TransportFrameTest, TheResumeNoticeNamesTheTimeAndAClickStartsOver) {
  ASSERT_TRUE(OpenFrame());
  Playing();
  frame_->ShowResumeNotice(754);
  const CPictureNotice* notice = frame_->picture_notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->text(), L"从 12:34 继续播放");
  EXPECT_EQ(notice->link(), L"从头播放");
  RECT rc{};
  GetWindowRect(notice->hwnd(), &rc);
  real_input::Click(notice->hwnd(), (rc.right - rc.left) - 10, (rc.bottom - rc.top) / 2);
  duilib_test::PumpFor(50);
  ASSERT_FALSE(engine_.seeks.empty());
  EXPECT_EQ(engine_.seeks.back(), 0);
  EXPECT_FALSE(notice->IsShown());

  frame_->ShowResumeNotice(5);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return !notice->IsShown(); }, CMainFrame::kResumeNoticeMs + 1500));
}

TEST_F(TransportFrameTest, VolumeAndMuteAreKeptAcrossStartsAndAppliedBeforePlaying) {
  app::AppPaths::Get().SetPlayerAudio({35, true});
  ASSERT_TRUE(OpenFrame());
  EXPECT_EQ(engine_.volume, 35);
  EXPECT_TRUE(engine_.muted);
  engine_.volume = 70;
  engine_.muted = false;
  SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(app::AppPaths::Get().GetPlayerAudio(), (app::AppPaths::PlayerAudio{70, false}));
  DeleteFileW(app::AppPaths::Get().GetSettingsFile().c_str());
}

}  // namespace

namespace {

// The bars by the keyboard: real Tab presses reach the seek bar after the
// buttons before it and the volume bar after the mute button; the arrows
// then seek as the window's keys do, or move the volume; a reader sees
// each as a named slider whose value is the text the bar shows.
TEST_F(TransportFrameTest, TabReachesTheBarsWhoseArrowsSteerAndWhichReadAsSliders) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  engine_.volume = 50;
  frame_->OnPlayerStateChanged();
  DuiLib::CPaintManagerUI* pm = Find(L"SeekBar")->GetManager();
  std::vector<std::wstring> order;
  for (int i = 0; i < 30 && (order.empty() || order.back() != L"BtnList"); ++i) {
    real_input::Key(VK_TAB);
    order.push_back(pm->GetFocus() ? pm->GetFocus()->GetName() : L"(none)");
  }
  const std::vector<std::wstring> bar = {L"BtnPause", L"BtnStop", L"SeekBar", L"BtnMute",
                                         L"VolumeBar", L"BtnFullScreen", L"BtnList"};
  ASSERT_GE(order.size(), bar.size());
  EXPECT_EQ(std::vector<std::wstring>(order.end() - static_cast<std::ptrdiff_t>(bar.size()), order.end()), bar);

  // Shift+Tab back to the seek bar; → and Ctrl+← seek from where it plays.
  for (int i = 0; i < 4; ++i) real_input::KeyWithModifier(VK_SHIFT, VK_TAB);
  ASSERT_EQ(pm->GetFocus(), Find(L"SeekBar"));
  real_input::Key(VK_RIGHT);
  ASSERT_FALSE(engine_.seeks.empty());
  EXPECT_EQ(engine_.seeks.back(), 759000);
  real_input::KeyWithModifier(VK_CONTROL, VK_LEFT);
  EXPECT_EQ(engine_.seeks.back(), 729000);
  DuiLib::TAccessibleInfo seek = DuiLib::DescribeForReader(*Find(L"SeekBar"));
  EXPECT_EQ(seek.role, ROLE_SYSTEM_SLIDER);
  EXPECT_EQ(seek.name, L"播放进度");
  engine_.position = 83000;
  engine_.duration = 296000;
  frame_->OnPlayerStateChanged();
  seek = DuiLib::DescribeForReader(*Find(L"SeekBar"));
  EXPECT_EQ(seek.value, L"1:23 / 4:56");
  EXPECT_TRUE(seek.state & STATE_SYSTEM_FOCUSED);

  // The volume bar: the arrows move it by the window's volume step.
  real_input::Key(VK_TAB);
  real_input::Key(VK_TAB);
  ASSERT_EQ(pm->GetFocus(), Find(L"VolumeBar"));
  real_input::Key(VK_RIGHT);
  EXPECT_EQ(engine_.volume, 55);
  EXPECT_TRUE(engine_.seeks.back() == 729000) << "→ on the volume bar does not seek";
  real_input::Key(VK_LEFT);
  real_input::Key(VK_DOWN);
  EXPECT_EQ(engine_.volume, 45);
  const DuiLib::TAccessibleInfo volume = DuiLib::DescribeForReader(*Find(L"VolumeBar"));
  EXPECT_EQ(volume.role, ROLE_SYSTEM_SLIDER);
  EXPECT_EQ(volume.name, L"音量");
  EXPECT_EQ(volume.value, L"45%");

  // Nothing playing: the seek bar is no Tab stop and reads the empty time.
  engine_.state = player::kStateStopped;
  frame_->OnPlayerStateChanged();
  for (int i = 0; i < 20; ++i) {
    real_input::Key(VK_TAB);
    EXPECT_NE(pm->GetFocus(), Find(L"SeekBar"));
  }
  EXPECT_EQ(DuiLib::DescribeForReader(*Find(L"SeekBar")).value, L"0:00 / 0:00");
}

// A drag of the list's edge, as a person widens the list: the picture and
// its bar get narrower, and the bar keeps a seek bar that can be used.
TEST_F(TransportFrameTest, ANarrowPictureKeepsAUsableSeekBarAndLetsTheVolumeSliderThenTheTimeGo) {
  ASSERT_TRUE(OpenFrame());
  SetWindowPos(Window(), nullptr, real_input::kAreaLeft - 400, real_input::kAreaTop - 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(real_input::Activate(Window()));
  Playing();
  DuiLib::CControlUI* list = Find(L"ListContainer");
  DuiLib::CControlUI* bar = Find(L"TransportBar");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(bar, nullptr);
  const int min_seek = DuiLib::ScaleForWindow(Window(), 72);
  const auto widen_list_to = [&](int width) {
    // The window stays where it is, so client points hold through the drag.
    const POINT from{list->GetPos().left + 2, (list->GetPos().top + list->GetPos().bottom) / 2};
    const int dx = (list->GetPos().right - list->GetPos().left) - width;
    real_input::MoveTo(Window(), from.x, from.y);
    real_input::Press(Window(), from.x, from.y);
    for (int step = 1; step <= 4; ++step) real_input::MoveTo(Window(), from.x + dx * step / 4, from.y);
    POINT to{from.x + dx, from.y};
    ::ClientToScreen(Window(), &to);
    real_input::SendRelease(to);
    duilib_test::PumpFor(200);
    duilib_test::Repaint(Window());
  };
  struct Step {
    int list_width;
    bool volume;
    bool time;
  };
  // 960 px window: the picture is 640, 480 and (at the list's widest) 400.
  // The drags follow each other as quickly as a hand's: a press soon after
  // the last one on the same edge arrives as a double click.
  const Step steps[] = {{320, true, true}, {480, false, true}, {640, false, false}, {320, true, true}};
  for (const Step& step : steps) {
    widen_list_to(step.list_width);
    const std::string at = "list " + std::to_string(step.list_width) + " px, picture " +
                           std::to_string(bar->GetPos().right - bar->GetPos().left) + " px";
    const RECT seek = Find(L"SeekBar")->GetPos();
    EXPECT_GE(seek.right - seek.left, min_seek) << at;
    EXPECT_EQ(Visible(L"VolumeBar"), step.volume) << at;
    EXPECT_EQ(Visible(L"TimeText"), step.time) << at;
    EXPECT_TRUE(Visible(L"BtnMute")) << at << ": the volume still has its button";
    EXPECT_LE(Find(L"BtnList")->GetPos().right, bar->GetPos().right) << at << ": the last button is cut off";
  }
}

}  // namespace
