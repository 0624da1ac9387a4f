// The video inside the main window: frames reach the window, the window
// follows SetVideoRect, and the engine reports the video's size.

#include <gtest/gtest.h>

#include "player_test_support.h"
#include "support/test_window.h"

namespace player_test {
namespace {

constexpr DWORD kStartWaitMs = 15000;

RECT ChildRectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ClientOf(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

class VideoWindowTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenEngine());
    ASSERT_EQ(engine_->Attach(host_.hwnd(), nullptr), 1);
    ASSERT_NE(engine_->GetVideoWindow(), nullptr);
  }
  void TearDown() override { CloseEngine(); }

  HostWindow host_{400, 300};
};

TEST_F(VideoWindowTest, FramesReachTheWindowAndChange) {
  engine_->SetVideoRect(20, 30, 340, 210);  // twice the clip's 160 x 90
  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, kStartWaitMs));
  PumpFor(700);

  HWND video = engine_->GetVideoWindow();
  const Capture first = CaptureClient(video, ClientOf(video));
  ASSERT_TRUE(first.ok);
  // The test picture is colourful all over: most pixels are far from black.
  EXPECT_GT(first.non_black, 320 * 180 / 2);
  EXPECT_GT(first.mean, 40.0);

  PumpFor(500);
  const Capture later = CaptureClient(video, ClientOf(video));
  ASSERT_TRUE(later.ok);
  EXPECT_NE(first.checksum, later.checksum) << "the picture did not move on";
}

TEST_F(VideoWindowTest, VideoWindowFollowsSetVideoRect) {
  engine_->SetVideoRect(20, 30, 340, 210);
  HWND video = engine_->GetVideoWindow();
  EXPECT_EQ(GetParent(video), host_.hwnd());
  RECT placed = ChildRectInParent(video);
  EXPECT_EQ(placed.left, 20);
  EXPECT_EQ(placed.top, 30);
  EXPECT_EQ(placed.right, 340);
  EXPECT_EQ(placed.bottom, 210);

  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, kStartWaitMs));
  PumpFor(400);
  engine_->SetVideoRect(200, 150, 360, 240);  // the clip's own size
  PumpFor(500);

  placed = ChildRectInParent(video);
  EXPECT_EQ(placed.left, 200);
  EXPECT_EQ(placed.top, 150);
  EXPECT_EQ(placed.right, 360);
  EXPECT_EQ(placed.bottom, 240);
  const Capture moved = CaptureClient(host_.hwnd(), RECT{200, 150, 360, 240});
  EXPECT_GT(moved.non_black, 160 * 90 / 2);  // the picture is at the new place
  const Capture old_place = CaptureClient(host_.hwnd(), RECT{20, 30, 180, 140});
  EXPECT_EQ(old_place.non_black, 160 * 110);  // the host's white background is back
  EXPECT_GT(old_place.mean, 200.0);
}

TEST_F(VideoWindowTest, RectBeforeAttachIsKeptAndEmptyRectsAreHarmless) {
  // A second instance that gets its rectangle before its window exists.
  IPlayerInstance* other = library_.CreatePlayerInstance(nullptr);
  ASSERT_NE(other, nullptr);
  other->SetVideoRect(10, 20, 110, 80);
  ASSERT_EQ(other->Attach(host_.hwnd(), nullptr), 1);
  const RECT placed = ChildRectInParent(other->GetVideoWindow());
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right, 110);
  EXPECT_EQ(placed.bottom, 80);

  other->SetVideoRect(50, 50, 10, 10);  // inverted: an empty window, no error
  const RECT empty = ChildRectInParent(other->GetVideoWindow());
  EXPECT_EQ(empty.right - empty.left, 0);
  EXPECT_EQ(empty.bottom - empty.top, 0);
  EXPECT_EQ(other->Attach(nullptr, nullptr), 0);  // no window to attach to
  library_.DestoryPlayerInstance(other);
}

TEST_F(VideoWindowTest, AudioOnlyLeavesTheWindowBlack) {
  engine_->SetVideoRect(0, 0, 160, 90);
  engine_->Play(LocalRecord(MediaPath(L"tone.mp3")));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, kStartWaitMs));
  PumpFor(500);
  HWND video = engine_->GetVideoWindow();
  const Capture capture = CaptureClient(video, ClientOf(video));
  ASSERT_TRUE(capture.ok);
  EXPECT_EQ(capture.non_black, 0);
  int32_t size[2] = {-1, -1};
  engine_->GetVideoSize(size);
  EXPECT_EQ(size[0], 0);
  EXPECT_EQ(size[1], 0);
}

TEST_F(VideoWindowTest, VideoSizeIsKnownOnceStartedAndNullIsIgnored) {
  int32_t size[2] = {-1, -1};
  engine_->GetVideoSize(size);  // nothing played yet
  EXPECT_EQ(size[0], 0);
  EXPECT_EQ(size[1], 0);
  engine_->GetVideoSize(nullptr);

  engine_->Play(LocalRecord(MediaPath(L"clip_mpeg4_mp3.avi")));
  ASSERT_TRUE(observer_.WaitFor(player::kStateStarted, kStartWaitMs));
  engine_->GetVideoSize(size);
  EXPECT_EQ(size[0], 160);
  EXPECT_EQ(size[1], 90);
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// Counts the engine's calls into the shell's notification object.
class CountingNotify final : public player::IPlayerNotifyBase {
 public:
  void HideList(int32_t hidden) override { hide_calls.push_back(hidden); }
  void Reserved2() override { ++other_calls; }
  void Reserved3() override { ++other_calls; }
  void Reserved4() override { ++other_calls; }
  void Reserved5() override { ++other_calls; }
  void ClosePlayer() override { ++other_calls; }
  bool IsTopMost() override {
    ++other_calls;
    return false;
  }
  void ToggleTopMost() override { ++other_calls; }
  void OpenAddFiles() override { ++other_calls; }

  std::vector<int32_t> hide_calls;
  int other_calls = 0;
};

// What reaches the host window from the mouse.
struct HostMouse {
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_LBUTTONDOWN) ++downs;
    if (message == WM_MOUSEWHEEL) ++wheels;
    return CallWindowProcW(previous, window, message, wparam, lparam);
  }
  static inline WNDPROC previous = nullptr;
  static inline int downs = 0;
  static inline int wheels = 0;
};

TEST_F(VideoWindowTest, MouseOnThePictureGoesToTheMainWindow) {
  CountingNotify notify;
  ASSERT_EQ(engine_->Attach(host_.hwnd(), &notify), 1);
  SetWindowPos(host_.hwnd(), nullptr, duilib_test::real_input::kAreaLeft, duilib_test::real_input::kAreaTop, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  engine_->SetVideoRect(0, 0, 160, 90);
  HostMouse::previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(host_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostMouse::Proc)));
  HostMouse::downs = HostMouse::wheels = 0;
  ASSERT_TRUE(duilib_test::real_input::Activate(host_.hwnd()));

  // Clicks, double clicks and the wheel over the picture are the shell's to
  // handle; the engine itself calls nothing.
  duilib_test::real_input::Click(host_.hwnd(), 20, 20);
  duilib_test::real_input::DoubleClick(host_.hwnd(), 20, 20);
  duilib_test::real_input::Wheel(host_.hwnd(), 20, 20, 1);
  PumpFor(100);
  EXPECT_GE(HostMouse::downs, 2);
  EXPECT_EQ(HostMouse::wheels, 1);
  EXPECT_TRUE(notify.hide_calls.empty());
  EXPECT_EQ(notify.other_calls, 0);
  SetWindowLongPtrW(host_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostMouse::previous));
}

}  // namespace
}  // namespace player_test
