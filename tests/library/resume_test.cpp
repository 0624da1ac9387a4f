// Where a person left a video is kept: a stop, a switch to another video or
// the program's close keeps the position (unless the video was nearly over),
// and the next play of that video goes on from there.
#include <gtest/gtest.h>

#include "library_fixture.h"

namespace {

struct PositionCase {
  int position;
  int duration;
  bool kept;
};

TEST(ResumePositionTest, TheStartAndTheLastFivePercentOrTenSecondsAreNotKept) {
  const PositionCase cases[] = {
      {0, 120, false},     {1, 120, true},     {109, 120, true},    {110, 120, false},  {119, 120, false},
      {2000, 3600, true},  {3419, 3600, true}, {3420, 3600, false}, {40, 0, true},      {-3, 120, false},
      {5, 12, false},      {1, 12, true},
  };
  for (const PositionCase& c : cases) {
    EXPECT_EQ(IsResumePosition(c.position, c.duration), c.kept) << c.position << " of " << c.duration;
  }
}

class ResumeTest : public testlib::LibraryTest {
 protected:
  void SetUp() override {
    store->LoadPlayList();
    x = AddLoose(MakeMedia(L"x.mp4"));
    y = AddLoose(MakeMedia(L"y.mp4"));
  }
  void Start(IVideo* v, int duration = 3600) {
    store->PlayVideo(v);
    ReportState(v, PlayStatePlaying, duration);
  }
  CAutoRefPtr<IVideo> x, y;
};

TEST_F(ResumeTest, AStopKeepsThePositionAndTheNextPlayGoesOnFromIt) {
  Start(x.get());
  EXPECT_TRUE(engine.resumes.empty()) << "a first play starts at the beginning";
  ReportState(x.get(), PlayStateStopped, 754);
  EXPECT_EQ(x->GetPlayPosition(), 754);
  store->SavePlayList();
  EXPECT_NE(testlib::ReadBytes(PlayListFile()).find("PlayPostion=\"754\""), std::string::npos);

  Start(x.get());
  EXPECT_EQ(engine.resumes, std::vector<int>{754});
  // A pause and a resume are the same play: no second jump back.
  ReportState(x.get(), PlayStatePaused, 800);
  ReportState(x.get(), PlayStatePlaying, 600);
  EXPECT_EQ(engine.resumes.size(), 1u);
}

TEST_F(ResumeTest, SwitchingToAnotherVideoKeepsWhereTheFirstWas) {
  Start(x.get());
  store->SelectAndPlay(y.get());  // the engine reports x stopped, then y started
  ReportState(x.get(), PlayStateStopped, 95);
  ReportState(y.get(), PlayStatePlaying, 300);
  EXPECT_EQ(x->GetPlayPosition(), 95);
  EXPECT_EQ(store->GetCurrentVideo().get(), y.get()) << "x's late stop report must not drop the playing y";

  store->SelectAndPlay(x.get());
  ReportState(y.get(), PlayStateStopped, 20);
  ReportState(x.get(), PlayStatePlaying, 600);
  EXPECT_EQ(engine.resumes, std::vector<int>{95});
  EXPECT_EQ(y->GetPlayPosition(), 20);
}

TEST_F(ResumeTest, NearTheEndOrEndedStartsOverNextTime) {
  Start(x.get(), 600);
  ReportState(x.get(), PlayStateStopped, 580);  // in the last 5 %
  EXPECT_EQ(x->GetPlayPosition(), 0);
  Start(x.get(), 600);
  store->KeepPlayPosition(300);
  EXPECT_EQ(x->GetPlayPosition(), 300);
  ReportState(x.get(), PlayStateEnded);
  EXPECT_EQ(x->GetPlayPosition(), 0);
  Start(x.get(), 600);
  EXPECT_TRUE(engine.resumes.empty());
}

TEST_F(ResumeTest, PlayingTheCurrentVideoAgainStartsOver) {
  Start(x.get());
  store->KeepPlayPosition(200);
  store->PlayVideo(x.get());  // activated again while it plays
  ReportState(x.get(), PlayStateStopped, 210);  // the old play's stop
  EXPECT_EQ(x->GetPlayPosition(), 0) << "asked to start over, not to go on";
  ASSERT_TRUE(store->GetCurrentVideo());
  ReportState(x.get(), PlayStatePlaying, 3600);
  EXPECT_TRUE(engine.resumes.empty());
  // Its next stop is kept again.
  ReportState(x.get(), PlayStateStopped, 42);
  EXPECT_EQ(x->GetPlayPosition(), 42);
}

TEST_F(ResumeTest, KeepingThePositionWhilePlayingSavesItAndNeedsAStartedVideo) {
  store->KeepPlayPosition(50);  // nothing plays: nothing changes
  EXPECT_EQ(x->GetPlayPosition(), 0);
  Start(x.get());
  store->KeepPlayPosition(123);
  EXPECT_EQ(x->GetPlayPosition(), 123);
  EXPECT_TRUE(store->HasUnsavedChanges());
  store->SavePlayList();
  EXPECT_NE(testlib::ReadBytes(PlayListFile()).find("PlayPostion=\"123\""), std::string::npos);
}

TEST_F(ResumeTest, AnEngineThatCannotSeekPlaysFromTheStartAndSaysSo) {
  x->SetPlayPosition(90);
  engine.can_seek = false;
  Start(x.get());
  EXPECT_EQ(engine.resumes, std::vector<int>{90});
  EXPECT_EQ(x->GetPlayPosition(), 0) << "the entry tells where the person really is";
}

}  // namespace
