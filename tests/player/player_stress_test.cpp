// Play, stop and switch in quick succession on the real engine, with short
// random pauses, the way an impatient user clicks through a list. No call
// may hold up the calling (UI) thread, and every item ends in one final
// report. ORVA_PLAYER_STRESS_ROUNDS raises the number of rounds for a long
// hunt; the suite runs a short one.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "player_test_support.h"

namespace player_test {
namespace {

using player::kStateFailed;
using player::kStateStarted;
using player::kStateStopped;

// A call that takes this long has hung: the user would see a frozen window.
constexpr ULONGLONG kHungCallMs = 3000;

int RoundsFromEnvironment(int fallback) {
  const char* text = std::getenv("ORVA_PLAYER_STRESS_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : fallback;
}

// A hunt runs other sequences with ORVA_PLAYER_STRESS_SEED; the suite runs one.
unsigned SeedFromEnvironment(unsigned fallback) {
  const char* text = std::getenv("ORVA_PLAYER_STRESS_SEED");
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

class PlayerStressTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenEngine());
    ASSERT_EQ(engine_->Attach(host_.hwnd(), nullptr), 1);
    engine_->SetVideoRect(0, 0, 320, 180);
    // Read each report as the shell does, so the next one is not held back.
    observer_.on_report = [this](const player::IPlayerVideo*) {
      player::IPlayerVideo* current = nullptr;
      engine_->GetCurrentVideo(&current);
      if (current) current->Release();
    };
  }
  void TearDown() override { CloseEngine(); }

  // Runs |call| and records how long it held the thread.
  template <typename Call>
  void Timed(const char* what, Call call) {
    const ULONGLONG start = GetTickCount64();
    call();
    const ULONGLONG took = GetTickCount64() - start;
    if (took > longest_call_ms_) {
      longest_call_ms_ = took;
      longest_call_ = what;
    }
  }

  HostWindow host_;
  ULONGLONG longest_call_ms_ = 0;
  std::string longest_call_;
};

TEST_F(PlayerStressTest, RapidPlayStopAndSwitchNeverHoldUpTheCaller) {
  const std::vector<std::wstring> files = {MediaPath(L"long_h264_aac.mp4"), MediaPath(L"clip_h264_aac.mp4"),
                                           MediaPath(L"clip_vp8_vorbis.webm"), MediaPath(L"tone.wav")};
  const int rounds = RoundsFromEnvironment(40);
  const unsigned seed = SeedFromEnvironment(20261226u);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(files.size()) - 1);
  std::uniform_int_distribution<int> pause_ms(0, 60);
  std::uniform_int_distribution<int> action(0, 4);

  for (int round = 0; round < rounds; ++round) {
    switch (action(random)) {
      case 0:  // play, stop at once
        Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        Timed("StopPlayback", [&] { engine_->StopPlayback(); });
        break;
      case 1:  // play, then another before the first started
        Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        PumpFor(static_cast<DWORD>(pause_ms(random)));
        Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        break;
      case 2:  // play and stop after a moment
        Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        PumpFor(static_cast<DWORD>(pause_ms(random)));
        Timed("StopPlayback", [&] { engine_->StopPlayback(); });
        break;
      case 3:  // click down a list: several plays at once
        for (int click = 0; click < 5; ++click) {
          Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        }
        break;
      default:  // play and let it run a little
        Timed("Play", [&] { engine_->Play(LocalRecord(files[pick(random)])); });
        PumpFor(static_cast<DWORD>(pause_ms(random) * 3));
        break;
    }
    PumpFor(static_cast<DWORD>(pause_ms(random)));
  }

  // The last item still plays, and stopping it is reported.
  observer_.reports.clear();
  Timed("Play", [&] { engine_->Play(LocalRecord(files[0])); });
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, 15000)) << "the engine no longer starts after " << rounds << " rounds";
  Timed("StopPlayback", [&] { engine_->StopPlayback(); });
  ASSERT_TRUE(observer_.WaitFor(kStateStopped, 2000));
  EXPECT_FALSE(observer_.Has(kStateFailed));

  Timed("DestoryPlayerInstance", [&] { CloseEngine(); });
  std::printf("%d rounds, seed %u; longest call: %s, %llu ms\n", rounds, seed, longest_call_.c_str(),
              longest_call_ms_);
  EXPECT_LT(longest_call_ms_, kHungCallMs) << longest_call_ << " held the caller";
}

}  // namespace
}  // namespace player_test
