#include "play/transport.h"

#include <gtest/gtest.h>

#include "support/fake_player.h"

namespace {

using test_support::FakeEngine;

struct SeekByCase {
  const char* name;
  int32_t state;
  int64_t position;
  int64_t duration;
  int64_t delta;
  bool sent;
  int64_t target;
};

class SeekByTest : public ::testing::TestWithParam<SeekByCase> {};

TEST_P(SeekByTest, StaysInsideTheItem) {
  const SeekByCase& c = GetParam();
  FakeEngine engine;
  engine.state = c.state;
  engine.position = c.position;
  engine.duration = c.duration;
  EXPECT_EQ(app::play::SeekBy(&engine, c.delta), c.sent);
  if (c.sent) {
    ASSERT_EQ(engine.seeks.size(), 1u);
    EXPECT_EQ(engine.seeks[0], c.target);
    EXPECT_FALSE(engine.last_seek_exact);  // keys and wheel seek fast
  } else {
    EXPECT_TRUE(engine.seeks.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SeekByTest,
    ::testing::Values(SeekByCase{"Ahead", player::kStateStarted, 10000, 60000, 5000, true, 15000},
                      SeekByCase{"Back", player::kStateStarted, 10000, 60000, -5000, true, 5000},
                      SeekByCase{"BackPastTheStart", player::kStatePaused, 3000, 60000, -30000, true, 0},
                      SeekByCase{"AheadPastTheEndStopsShort", player::kStateStarted, 57000, 60000, 30000, true, 59000},
                      SeekByCase{"UnknownDurationIsNotClamped", player::kStateStarted, 1000, 0, 30000, true, 31000},
                      SeekByCase{"NothingPlays", player::kStateNone, 0, 0, 5000, false, 0},
                      SeekByCase{"Ended", player::kStateEnded, 60000, 60000, -5000, false, 0},
                      SeekByCase{"Stopped", player::kStateStopped, 4000, 60000, 5000, false, 0}),
    [](const ::testing::TestParamInfo<SeekByCase>& info) { return std::string(info.param.name); });

TEST(TransportTest, SeekToIsExactAndClamped) {
  FakeEngine engine;
  engine.state = player::kStatePaused;
  engine.duration = 60000;
  EXPECT_TRUE(app::play::SeekTo(&engine, 90000));
  EXPECT_TRUE(app::play::SeekTo(&engine, -1));
  EXPECT_EQ(engine.seeks, (std::vector<int64_t>{60000, 0}));
  EXPECT_TRUE(engine.last_seek_exact);
  EXPECT_FALSE(app::play::SeekTo(nullptr, 0));
}

TEST(TransportTest, TogglePauseFollowsTheState) {
  FakeEngine engine;
  EXPECT_FALSE(app::play::TogglePause(&engine));  // nothing plays
  engine.state = player::kStateStarted;
  EXPECT_TRUE(app::play::TogglePause(&engine));
  EXPECT_EQ(engine.state, player::kStatePaused);
  EXPECT_TRUE(app::play::TogglePause(&engine));
  EXPECT_EQ(engine.state, player::kStateStarted);
  engine.state = player::kStateEnded;
  EXPECT_FALSE(app::play::TogglePause(&engine));
  EXPECT_FALSE(app::play::TogglePause(nullptr));
}

TEST(TransportTest, VolumeStaysInRangeAndRaisingItUnmutes) {
  FakeEngine engine;
  engine.volume = 97;
  EXPECT_EQ(app::play::ChangeVolume(&engine, app::play::kVolumeStep), 100);
  EXPECT_TRUE(app::play::ToggleMute(&engine));
  EXPECT_EQ(app::play::ChangeVolume(&engine, -app::play::kVolumeStep), 95);
  EXPECT_TRUE(engine.muted);  // lowering keeps the mute
  EXPECT_EQ(app::play::ChangeVolume(&engine, app::play::kVolumeStep), 100);
  EXPECT_FALSE(engine.muted);
  engine.volume = 3;
  EXPECT_EQ(app::play::ChangeVolume(&engine, -app::play::kVolumeStep), 0);
  EXPECT_EQ(app::play::ChangeVolume(nullptr, 5), 0);
}

TEST(TransportTest, StatusIsReadInOneGo) {
  FakeEngine engine;
  engine.state = player::kStatePaused;
  engine.position = 754000;
  engine.duration = 2700000;
  engine.volume = 40;
  engine.muted = true;
  const app::play::TransportStatus status = app::play::ReadTransport(&engine);
  EXPECT_TRUE(status.has_engine);
  EXPECT_TRUE(status.IsPaused());
  EXPECT_TRUE(status.IsSteerable());
  EXPECT_EQ(status.position_ms, 754000);
  EXPECT_EQ(status.duration_ms, 2700000);
  EXPECT_EQ(status.volume, 40);
  EXPECT_TRUE(status.muted);
  EXPECT_FALSE(app::play::ReadTransport(nullptr).has_engine);
}

}  // namespace
