// The engine's transport on real media: seeking lands on the asked-for
// picture and position, pause holds the picture, volume and mute reach the
// media stack and carry over to the next item.

#include <gtest/gtest.h>

#include <cstdlib>

#include "player_test_support.h"

namespace player_test {
namespace {

using player::kStateEnded;
using player::kStatePaused;
using player::kStateStarted;

constexpr DWORD kStartWaitMs = 15000;
// The clock clip: 160 x 90, 10 frames a second, 20 s; the top rows carry the
// frame number in eight binary blocks of 20 pixels, lowest bit on the left.
constexpr int kClockWidth = 160;
constexpr int kClockHeight = 90;

std::wstring ClockPath() { return MediaPath(L"clock_h264_aac.mp4"); }

// Wine 8's media engine does not seek (its SetCurrentTime is a stub), so the
// seek tests can only run on Windows; there Seek must work.
bool MediaStackCannotSeek() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The frame number the picture shows, or -1 when it cannot be read.
int ReadClockFrame(HWND video) {
  HDC dc = GetDC(video);
  if (!dc) return -1;
  int frame = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const COLORREF colour = GetPixel(dc, bit * 20 + 10, 20);
    if (colour == CLR_INVALID) {
      frame = -1;
      break;
    }
    const int level = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
    if (level > 128) frame |= 1 << bit;
  }
  ReleaseDC(video, dc);
  return frame;
}

class TransportTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenEngine());
    ASSERT_EQ(engine_->Attach(host_.hwnd(), nullptr), 1);
    engine_->SetVideoRect(0, 0, kClockWidth, kClockHeight);  // native size: blocks stay sharp
  }
  void TearDown() override { CloseEngine(); }

  void StartClock() {
    engine_->Play(LocalRecord(ClockPath()));
    ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
    ASSERT_TRUE(PumpUntil([&] { return ReadClockFrame(engine_->GetVideoWindow()) >= 0; }, 2000));
  }
  // Waits until the picture shows a frame within |tolerance_ms| of |ms|.
  bool PictureReaches(int64_t ms, int64_t tolerance_ms, DWORD timeout_ms, int* shown) {
    return PumpUntil(
        [&] {
          *shown = ReadClockFrame(engine_->GetVideoWindow());
          return *shown >= 0 && std::llabs(*shown * 100LL - ms) <= tolerance_ms;
        },
        timeout_ms);
  }

  HostWindow host_{kClockWidth, kClockHeight};
};

struct SeekCase {
  const char* name;
  int64_t from_ms;  // where the first seek goes (0: none)
  int64_t to_ms;
};

class SeekTest : public TransportTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, PausedSeekShowsThePictureOfTheTargetAndReportsItsPosition) {
  const SeekCase& c = GetParam();
  StartClock();
  if (MediaStackCannotSeek()) {
    EXPECT_FALSE(engine_->Seek(c.to_ms, true));  // refused, not pretended
    GTEST_SKIP() << "the media stack here cannot seek (Wine 8)";
  }
  ASSERT_TRUE(engine_->Pause());
  ASSERT_TRUE(observer_.WaitFor(kStatePaused, 2000));
  int shown = -1;
  if (c.from_ms > 0) {
    ASSERT_TRUE(engine_->Seek(c.from_ms, true));
    ASSERT_TRUE(PictureReaches(c.from_ms, 500, 4000, &shown)) << "shows frame " << shown;
  }
  ASSERT_TRUE(engine_->Seek(c.to_ms, true));
  EXPECT_NEAR(static_cast<double>(engine_->GetPositionMs()), static_cast<double>(c.to_ms), 250.0);
  EXPECT_TRUE(PictureReaches(c.to_ms, 500, 4000, &shown)) << "shows frame " << shown;
  EXPECT_NEAR(static_cast<double>(engine_->GetPositionMs()), static_cast<double>(c.to_ms), 250.0);
  EXPECT_EQ(engine_->GetState(), kStatePaused);  // a seek keeps the pause
}

INSTANTIATE_TEST_SUITE_P(
    ClockClip, SeekTest,
    ::testing::Values(SeekCase{"AheadBetweenKeyFrames", 0, 13700}, SeekCase{"OntoAKeyFrame", 0, 6000},
                      SeekCase{"BackAfterAhead", 15000, 3300}, SeekCase{"NearTheEnd", 0, 19500}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST_F(TransportTest, SeekWhilePlayingGoesOnFromTheTarget) {
  StartClock();
  if (MediaStackCannotSeek()) {
    EXPECT_FALSE(engine_->Seek(12000, false));
    PumpFor(300);
    EXPECT_EQ(engine_->GetState(), kStateStarted);  // a refused seek leaves playback alone
    GTEST_SKIP() << "the media stack here cannot seek (Wine 8)";
  }
  ASSERT_TRUE(engine_->Seek(12000, false));
  EXPECT_NEAR(static_cast<double>(engine_->GetPositionMs()), 12000.0, 250.0);
  int shown = -1;
  // It plays on from there: some picture between 12 s and 14 s within 2 s.
  EXPECT_TRUE(PumpUntil(
      [&] {
        shown = ReadClockFrame(engine_->GetVideoWindow());
        return shown >= 115 && shown <= 140;
      },
      2000))
      << "shows frame " << shown;
  EXPECT_EQ(engine_->GetState(), kStateStarted);
  // Out-of-range targets are clamped to the item.
  ASSERT_TRUE(engine_->Seek(-5000, true));
  EXPECT_LT(engine_->GetPositionMs(), 300);
}

TEST_F(TransportTest, PauseHoldsThePictureAndResumeMovesIt) {
  StartClock();
  PumpFor(500);
  ASSERT_TRUE(engine_->Pause());
  PumpFor(300);  // the last frame asked for before the pause lands
  HWND video = engine_->GetVideoWindow();
  RECT client{0, 0, kClockWidth, kClockHeight};
  const Capture held = CaptureClient(video, client);
  const int64_t held_position = engine_->GetPositionMs();
  PumpFor(1000);
  const Capture still = CaptureClient(video, client);
  ASSERT_TRUE(held.ok && still.ok);
  EXPECT_EQ(held.checksum, still.checksum) << "the picture moved while paused";
  EXPECT_NEAR(static_cast<double>(engine_->GetPositionMs()), static_cast<double>(held_position), 50.0);

  const int frame_before = ReadClockFrame(video);
  ASSERT_TRUE(engine_->Resume());
  int shown = -1;
  EXPECT_TRUE(PumpUntil(
      [&] {
        shown = ReadClockFrame(video);
        return shown >= frame_before + 5;
      },
      2000))
      << "still at frame " << shown << " after resuming from " << frame_before;
  EXPECT_GT(engine_->GetPositionMs(), held_position + 300);
}

TEST_F(TransportTest, VolumeAndMuteReachTheMediaStackAndCarryToTheNextItem) {
  engine_->SetVolume(30);
  engine_->SetMute(true);
  EXPECT_EQ(engine_->GetVolume(), 30);  // kept before anything plays
  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  // Read back from the playing item's media stack.
  EXPECT_EQ(engine_->GetVolume(), 30);
  EXPECT_TRUE(engine_->IsMuted());

  engine_->SetMute(false);
  engine_->SetVolume(150);
  EXPECT_EQ(engine_->GetVolume(), 100);
  EXPECT_FALSE(engine_->IsMuted());
  engine_->SetVolume(-4);
  EXPECT_EQ(engine_->GetVolume(), 0);
  engine_->SetVolume(65);

  engine_->Play(LocalRecord(ClockPath()));
  ASSERT_TRUE(PumpUntil([&] { return observer_.reports.size() >= 3; }, kStartWaitMs));
  ASSERT_EQ(engine_->GetState(), kStateStarted);
  EXPECT_EQ(engine_->GetVolume(), 65);
  EXPECT_FALSE(engine_->IsMuted());
}

TEST_F(TransportTest, PositionAndDurationFollowTheItemsLife) {
  EXPECT_FALSE(engine_->Seek(1000, true));  // nothing to seek
  EXPECT_EQ(engine_->GetPositionMs(), 0);
  EXPECT_EQ(engine_->GetDurationMs(), 0);
  EXPECT_EQ(engine_->GetState(), player::kStateNone);

  engine_->Play(LocalRecord(MediaPath(L"clip_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  EXPECT_NEAR(static_cast<double>(engine_->GetDurationMs()), 2000.0, 150.0);
  ASSERT_TRUE(observer_.WaitFor(kStateEnded, 8000));
  EXPECT_EQ(engine_->GetState(), kStateEnded);
  EXPECT_EQ(engine_->GetPositionMs(), engine_->GetDurationMs());  // an ended item reads its end
  EXPECT_FALSE(engine_->Seek(500, true));

  engine_->Play(LocalRecord(ClockPath()));
  ASSERT_TRUE(PumpUntil([&] { return engine_->GetState() == kStateStarted; }, kStartWaitMs));
  PumpFor(1500);
  const int64_t before_stop = engine_->GetPositionMs();
  EXPECT_GT(before_stop, 1000);
  engine_->StopPlayback();
  EXPECT_EQ(engine_->GetState(), player::kStateStopped);
  // Where it stopped, in the whole seconds the stop report carries.
  EXPECT_EQ(engine_->GetPositionMs() / 1000, before_stop / 1000);
}

}  // namespace
}  // namespace player_test
