#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "base/strings.h"
#include "library_fixture.h"

namespace {
using testlib::LibraryTest;
using testlib::Report;

// A library on a real tree: folder "f" (1, 2, 3), folder "g" (4, 5), loose x, y.
class PlayOrderTest : public LibraryTest {
 protected:
  void SetUp() override {
    std::srand(1);
    store->LoadPlayList();
    testlib::MakeDir(temp.Join(L"f"));
    testlib::MakeDir(temp.Join(L"g"));
    for (const wchar_t* name : {L"f\\1.mp4", L"f\\2.mp4", L"f\\3.mp4", L"g\\4.mp4", L"g\\5.mp4"}) {
      MakeMedia(name);
    }
    store->AddFolder(temp.Join(L"f"));
    store->AddFolder(temp.Join(L"g"));
    x = AddLoose(MakeMedia(L"x.mp4"));
    y = AddLoose(MakeMedia(L"y.mp4"));
    ASSERT_EQ(RowNames(), (std::vector<std::wstring>{L"[f]", L"[g]", L"x.mp4", L"y.mp4"}));
    f = store->Folders()[0];
    ASSERT_EQ(RowNames(f->GetNodeId()), (std::vector<std::wstring>{L"1.mp4", L"2.mp4", L"3.mp4"}));
  }
  IVideo* InF(int i) { return f->Videos()[i].get(); }
  // Starts v the way a follower is started, and lets the engine report the start.
  void Start(IVideo* v) {
    store->SelectAndPlay(v);
    ReportState(v, PlayStatePlaying, 120);
  }
  void Previous(int position = 10) {
    Report report;
    report.time = position;
    store->OnPlayPrevious(&report);
  }
  std::size_t Plays() const { return engine.plays.size(); }

  CAutoRefPtr<CVideoFolder> f;
  CAutoRefPtr<IVideo> x, y;
};

TEST_F(PlayOrderTest, PlayRecordsCarryPathNameAndTheFolderOfThePlayedEntry) {
  view->SetPlayMode(PlaySingle);
  store->SelectAndPlay(InF(0));
  ASSERT_EQ(Plays(), 1u);
  const PlayRecord& played = engine.plays[0];
  EXPECT_EQ(played.kind, kLocalListItemKind);
  EXPECT_EQ(played.texts[0], InF(0)->GetPath());
  EXPECT_EQ(played.texts[1], L"1.mp4");
  EXPECT_EQ(played.texts[2], temp.Join(L"f"));
  for (int i = 3; i < 8; ++i) EXPECT_EQ(played.texts[i], L"");
  const auto& nav = engine.navigations[0];
  EXPECT_FALSE(nav.has_previous);  // the first child has no previous row
  EXPECT_EQ(nav.next.texts[0], InF(1)->GetPath());
  EXPECT_EQ(nav.next.texts[2], temp.Join(L"f"));
  EXPECT_EQ(InF(0)->GetPlayState(), PlayStateRequested);
  EXPECT_EQ(view->GetPlayingNode(), InF(0)->GetNodeId());

  store->SelectAndPlay(y.get());
  EXPECT_EQ(engine.navigations.back().next, PlayRecord{});  // last row: empty next record
}

TEST_F(PlayOrderTest, WithoutAnEngineNothingIsSentAndNothingBecomesCurrent) {
  store->SetPlayEngineGetter([]() -> IPlayEngine* { return nullptr; });
  store->PlayVideo(x.get());
  EXPECT_FALSE(store->GetCurrentVideo());
  EXPECT_EQ(Plays(), 0u);
}

TEST_F(PlayOrderTest, LoopListWrapsInsideAFolderBothWays) {
  view->SetPlayMode(PlayLoopList);
  Start(InF(2));
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), InF(0)->GetPath());
  ReportState(InF(0), PlayStatePlaying, 120);
  Previous();
  EXPECT_EQ(LastPlayedPath(), InF(2)->GetPath());
}

TEST_F(PlayOrderTest, LoopListAtTheTopLevelWrapsOverLooseVideosOnly) {
  view->SetPlayMode(PlayLoopList);
  Start(y.get());
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), x->GetPath());
  ReportState(x.get(), PlayStatePlaying, 120);
  Previous(33);  // x's previous row is a folder: the last loose video
  EXPECT_EQ(LastPlayedPath(), y->GetPath());
  EXPECT_EQ(x->GetPlayPosition(), 33);  // the position is kept for the resume
}

TEST_F(PlayOrderTest, SequenceStopsAtTheEndOfTheFolder) {
  view->SetPlayMode(PlaySequence);
  Start(InF(1));
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), InF(2)->GetPath());
  const std::size_t plays = Plays();
  EndCurrentAndFollow();
  EXPECT_EQ(Plays(), plays);  // the next folder is not entered
  EXPECT_FALSE(store->GetCurrentVideo());
}

TEST_F(PlayOrderTest, SingleStopsAlthoughTheNextItemWasAnnounced) {
  view->SetPlayMode(PlaySingle);
  Start(InF(0));
  EXPECT_EQ(engine.navigations.back().next.texts[0], InF(1)->GetPath());
  EndCurrentAndFollow();
  EXPECT_EQ(Plays(), 1u);
  EXPECT_EQ(view->GetStartedNode(), 0u);
  EXPECT_EQ(InF(0)->GetPlayState(), PlayStateEnded);
}

TEST_F(PlayOrderTest, LoopSingleReplaysFromTheStart) {
  view->SetPlayMode(PlayLoopSingle);
  Start(x.get());
  x->SetPlayPosition(50);
  EndCurrentAndFollow();
  ASSERT_EQ(Plays(), 2u);
  EXPECT_EQ(LastPlayedPath(), x->GetPath());
  EXPECT_EQ(x->GetPlayPosition(), 0);
}

TEST_F(PlayOrderTest, RandomPlaysEveryOtherVideoOfTheFolderOnceThenStops) {
  view->SetPlayMode(PlayRandom);
  Start(InF(1));
  std::multiset<std::wstring> followers;
  for (int i = 0; i < 5; ++i) {
    const std::size_t before = Plays();
    EndCurrentAndFollow();
    if (Plays() == before) break;
    followers.insert(LastPlayedPath());
  }
  EXPECT_EQ(followers, (std::multiset<std::wstring>{InF(0)->GetPath(), InF(2)->GetPath()}));
  EXPECT_FALSE(store->GetCurrentVideo());
  // There is no history of random plays, so there is no previous video either.
  Start(InF(0));
  const std::size_t before = Plays();
  EXPECT_FALSE(engine.navigations.back().has_previous);
  Previous();
  EXPECT_EQ(Plays(), before);
}

TEST_F(PlayOrderTest, LoopRandomRefillsFromTheWholeLibrary) {
  view->SetPlayMode(PlayLoopRandom);
  Start(x.get());
  std::set<std::wstring> seen{x->GetPath()};
  for (int i = 0; i < 40; ++i) {
    EndCurrentAndFollow();
    seen.insert(LastPlayedPath());
  }
  std::set<std::wstring> all;
  for (const auto& v : store->AllVideos()) all.insert(v->GetPath());
  EXPECT_EQ(seen, all);  // folder videos follow as well as loose ones
}

TEST_F(PlayOrderTest, LoopRandomAnnouncementRefillsTheFolderQueueWithoutStarting) {
  view->SetPlayMode(PlayLoopRandom);
  for (int i = 0; i < 3; ++i) Start(InF(i));
  ASSERT_TRUE(f->RandomQueue().empty());
  const std::size_t plays = Plays();
  store->PlayVideo(InF(2));  // the last row of the folder, played again
  EXPECT_EQ(Plays(), plays + 1);
  ASSERT_EQ(f->RandomQueue().size(), 2u);  // every video of the folder but the playing one
  for (const auto& queued : f->RandomQueue()) EXPECT_NE(queued.get(), InF(2));
  EXPECT_EQ(engine.navigations.back().next.texts[0], f->RandomQueue().front()->GetPath());
  EXPECT_EQ(view->GetStartedNode(), InF(2)->GetNodeId());
}

TEST_F(PlayOrderTest, FailureMarksTheEntryTellsItAndTheListGoesOnPastIt) {
  view->SetPlayMode(PlayLoopList);
  Start(InF(1));
  Report failure;
  failure.state = PlayStateFailed;
  failure.path = InF(1)->GetPath();
  failure.folder_text = engine.plays.back().texts[2];
  failure.fail_reason = PlayFailCorrupt;
  store->OnPlayerStatus(&failure);
  EXPECT_FALSE(InF(1)->IsPlayable());
  EXPECT_TRUE(AsVideo(InF(1))->Failed);
  EXPECT_EQ(AsVideo(InF(1))->FailReason, PlayFailCorrupt);
  EXPECT_EQ(InF(1)->GetPlayState(), PlayStateFailed);
  EXPECT_EQ(view->LookOf(InF(1)->GetNodeId()).play_status, 0);
  ASSERT_EQ(view->notices.size(), 1u);
  EXPECT_NE(view->notices[0].find(L"文件已损坏"), std::wstring::npos);
  EXPECT_NE(view->notices[0].find(L"2.mp4"), std::wstring::npos);
  // The follower came as after an end.
  EXPECT_EQ(LastPlayedPath(), InF(2)->GetPath());

  // The next cycle passes over the failed entry instead of stopping there.
  ReportState(InF(2), PlayStatePlaying, 60);
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), InF(0)->GetPath());
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), InF(2)->GetPath());
}

TEST_F(PlayOrderTest, SequencePassesOverAFailedEntryAndLoopSingleStopsOnIt) {
  view->SetPlayMode(PlaySequence);
  Start(InF(0));
  AsVideo(InF(1))->Failed = true;
  InF(1)->SetPlayable(false);
  EndCurrentAndFollow();
  EXPECT_EQ(LastPlayedPath(), InF(2)->GetPath());

  view->SetPlayMode(PlayLoopSingle);
  const std::size_t plays = Plays();
  ReportState(InF(2), PlayStateFailed);
  EXPECT_EQ(Plays(), plays);  // its own follower failed: nothing more is tried
}

TEST_F(PlayOrderTest, LoopRandomGoesOnAfterAFailureAndNeverMeetsTheFailedEntryAgain) {
  view->SetPlayMode(PlayLoopRandom);
  Start(x.get());
  ReportState(x.get(), PlayStateFailed);
  ASSERT_TRUE(store->GetCurrentVideo());  // a follower was sent
  for (int i = 0; i < 40; ++i) EndCurrentAndFollow();
  int sent_again = 0;
  for (std::size_t i = 1; i < engine.plays.size(); ++i) sent_again += engine.plays[i].texts[0] == x->GetPath();
  EXPECT_EQ(sent_again, 0);
  EXPECT_EQ(Plays(), 42u);  // random repeat did not stop
}

// A file gone after it was queued (a disk taken away): random repeat passes
// it over instead of stopping on it, and never announces it as the next.
TEST_F(PlayOrderTest, LoopRandomPassesOverAQueuedEntryWhoseFileIsGone) {
  view->SetPlayMode(PlayLoopRandom);
  Start(x.get());
  EndCurrentAndFollow();  // the random queue is filled now
  y->SetAvailable(false);
  for (int i = 0; i < 40; ++i) {
    EndCurrentAndFollow();
    ASSERT_TRUE(store->GetCurrentVideo()) << "random repeat stopped at follow " << i;
    EXPECT_NE(engine.navigations.back().next.texts[0], y->GetPath()) << "announced at follow " << i;
  }
  for (std::size_t i = 2; i < engine.plays.size(); ++i) EXPECT_NE(engine.plays[i].texts[0], y->GetPath());
  EXPECT_EQ(Plays(), 42u);
}

TEST_F(PlayOrderTest, FiveFailuresInARowStopPlaybackWithANotice) {
  for (const wchar_t* name : {L"a.mp4", L"b.mp4", L"c.mp4", L"d.mp4"}) AddLoose(MakeMedia(name));
  view->SetPlayMode(PlayLoopList);
  Start(x.get());
  for (int i = 0; i < 5; ++i) {
    CAutoRefPtr<IVideo> current = store->GetCurrentVideo();
    ASSERT_TRUE(current) << "failure " << i;
    ReportState(current.get(), PlayStateFailed);
  }
  EXPECT_FALSE(store->GetCurrentVideo());
  ASSERT_FALSE(view->notices.empty());
  EXPECT_EQ(view->notices.back(), L"连续 5 个文件无法播放，已停止");
  EXPECT_EQ(Plays(), 5u);
}

TEST_F(PlayOrderTest, AStartBetweenFailuresResetsTheCount) {
  view->SetPlayMode(PlayLoopList);
  Start(x.get());
  for (int i = 0; i < 8; ++i) {
    CAutoRefPtr<IVideo> current = store->GetCurrentVideo();
    ASSERT_TRUE(current) << "round " << i;
    if (i % 2 == 0) {
      ReportState(current.get(), PlayStateFailed);
      // The failed entry is tried again directly, as a double click does.
      store->PlayVideo(current.get());
      ReportState(current.get(), PlayStatePlaying, 60);
      EXPECT_TRUE(current->IsPlayable());
      EXPECT_FALSE(AsVideo(current.get())->Failed);
      ReportState(current.get(), PlayStateEnded);
    } else {
      EndCurrentAndFollow();
    }
  }
  for (const auto& notice : view->notices) EXPECT_EQ(notice.find(L"连续"), std::wstring::npos);
}

TEST_F(PlayOrderTest, ReportsOfAnotherKindOrAnUnknownPathChangeNoEntry) {
  Start(x.get());
  ASSERT_NE(view->GetPlayingNode(), 0u);
  Report unknown;
  unknown.state = PlayStateEnded;
  unknown.path = temp.Join(L"not-in-library.mp4");
  store->OnPlayerStatus(&unknown);
  EXPECT_NE(view->GetPlayingNode(), 0u);
  EXPECT_TRUE(store->GetCurrentVideo());

  Report foreign;
  foreign.state = PlayStatePlaying;
  foreign.kind = 3;
  foreign.path = y->GetPath();
  foreign.time = 999;
  store->OnPlayerStatus(&foreign);
  EXPECT_EQ(view->GetPlayingNode(), 0u);
  EXPECT_EQ(view->GetStartedNode(), 0u);
  EXPECT_FALSE(AsVideo(y.get())->Played);
  EXPECT_EQ(y->GetDuration(), 0);
}

TEST_F(PlayOrderTest, StartedReportFillsDurationAndStopClearsThePosition) {
  Start(x.get());
  EXPECT_EQ(x->GetDuration(), 120);
  EXPECT_EQ(x->GetDurationText(), L"00:02:00");
  EXPECT_EQ(x->GetVideoTime(), L"02 : 00");
  EXPECT_TRUE(AsVideo(x.get())->Played);
  EXPECT_EQ(view->GetStartedNode(), x->GetNodeId());
  x->SetPlayPosition(40);
  ReportState(x.get(), PlayStatePaused);
  EXPECT_EQ(view->LookOf(x->GetNodeId()).play_status, 2);
  ReportState(x.get(), PlayStateStopped);
  EXPECT_EQ(x->GetPlayPosition(), 0);  // stopped as the playing row
  EXPECT_FALSE(store->GetCurrentVideo());
  EXPECT_EQ(view->GetStartedNode(), 0u);
}

TEST_F(PlayOrderTest, ReportsReachTheEntryThatWasSentWhenAFolderHoldsTheSamePath) {
  // Dropped on the list, a file of folder f is filed again as a loose entry
  // (no row of its own) and played; its directory is f's path as well.
  CAutoRefPtr<IVideo> loose = AddLoose(InF(0)->GetPath(), AddOriginDropInside);
  ASSERT_TRUE(loose);
  ASSERT_EQ(store->GetCurrentVideo().get(), loose.get());
  ASSERT_EQ(loose->GetFolderPath(), f->GetPath());
  ReportState(loose.get(), PlayStatePlaying, 90);
  EXPECT_TRUE(AsVideo(loose.get())->Played);
  EXPECT_EQ(loose->GetDuration(), 90);
  EXPECT_FALSE(AsVideo(InF(0))->Played);
  EXPECT_EQ(InF(0)->GetDuration(), 0);
}

TEST_F(PlayOrderTest, RowActivationDoesNotMoveThePlayingRow) {
  view->SetPlayMode(PlaySingle);
  Start(InF(0));
  store->PlayVideo(x.get());  // activating a row plays it without marking it
  EXPECT_EQ(LastPlayedPath(), x->GetPath());
  EXPECT_EQ(view->GetPlayingNode(), InF(0)->GetNodeId());
  // The candidate is still the row after the one marked as playing.
  EXPECT_EQ(store->GetNextVideo().get(), InF(1));
}

TEST_F(PlayOrderTest, DeletedVideosLeaveTheRandomQueues) {
  view->SetPlayMode(PlayRandom);
  view->DeleteRow(InF(0)->GetNodeId(), true);
  EXPECT_EQ(f->RandomQueue().size(), 2u);
  view->DeleteRow(x->GetNodeId(), true);
  EXPECT_EQ(store->RandomQueue().size(), 1u);
  EXPECT_EQ(store->RandomQueue().front(), y.get());
}

// What each play mode answers for the entry that is playing: is there a
// previous one, a next one, and which entry is announced as the next item.
struct ModeCase {
  const char* name;
  int mode;
  const wchar_t* playing;  // entry name: 1.mp4, 3.mp4 (first, last of f), x.mp4, y.mp4
  bool has_previous;
  bool has_next;
  std::set<std::wstring> candidates;  // any of these (a random queue's front); empty: none
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class PlayModeTableTest : public PlayOrderTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  IVideo* Named(const std::wstring& name) {
    for (const auto& v : store->AllVideos()) {
      if (v->GetName() == name) return v.get();
    }
    return nullptr;
  }
};

TEST_P(PlayModeTableTest, PreviousNextAndTheAnnouncedCandidate) {
  const ModeCase& c = GetParam();
  view->SetPlayMode(c.mode);
  IVideo* playing = Named(c.playing);
  ASSERT_NE(playing, nullptr);
  Start(playing);
  EXPECT_EQ(store->HasPrevious(), c.has_previous);
  EXPECT_EQ(store->HasNext(), c.has_next);
  CAutoRefPtr<IVideo> next = store->GetNextVideo();
  if (c.candidates.empty()) {
    EXPECT_FALSE(next) << base::WideToUtf8(next ? next->GetName() : L"");
  } else {
    ASSERT_TRUE(next);
    EXPECT_EQ(c.candidates.count(next->GetName()), 1u) << base::WideToUtf8(next->GetName());
  }
}

// Rows: [f] 1 2 3, [g] 4 5, then the loose x y. Started entries leave the random queues.
INSTANTIATE_TEST_SUITE_P(
    SixModes, PlayModeTableTest,
    ::testing::Values(
        ModeCase{"SingleFirstInFolder", PlaySingle, L"1.mp4", false, true, {L"2.mp4"}},
        ModeCase{"SingleLastInFolder", PlaySingle, L"3.mp4", true, false, {}},
        ModeCase{"SingleFirstLoose", PlaySingle, L"x.mp4", false, true, {L"y.mp4"}},
        ModeCase{"SingleLastLoose", PlaySingle, L"y.mp4", true, false, {}},
        ModeCase{"SequenceFirstInFolder", PlaySequence, L"1.mp4", false, true, {L"2.mp4"}},
        ModeCase{"SequenceLastInFolder", PlaySequence, L"3.mp4", true, false, {}},
        ModeCase{"SequenceFirstLoose", PlaySequence, L"x.mp4", false, true, {L"y.mp4"}},
        ModeCase{"SequenceLastLoose", PlaySequence, L"y.mp4", true, false, {}},
        ModeCase{"LoopSingleFirstInFolder", PlayLoopSingle, L"1.mp4", false, true, {L"2.mp4"}},
        ModeCase{"LoopSingleLastInFolder", PlayLoopSingle, L"3.mp4", true, false, {}},
        ModeCase{"LoopSingleFirstLoose", PlayLoopSingle, L"x.mp4", false, true, {L"y.mp4"}},
        ModeCase{"LoopSingleLastLoose", PlayLoopSingle, L"y.mp4", true, false, {}},
        ModeCase{"LoopListFirstInFolder", PlayLoopList, L"1.mp4", true, true, {L"2.mp4"}},
        ModeCase{"LoopListLastInFolder", PlayLoopList, L"3.mp4", true, true, {L"1.mp4"}},
        ModeCase{"LoopListFirstLoose", PlayLoopList, L"x.mp4", true, true, {L"y.mp4"}},
        ModeCase{"LoopListLastLoose", PlayLoopList, L"y.mp4", true, true, {L"x.mp4"}},
        ModeCase{"RandomFirstInFolder", PlayRandom, L"1.mp4", false, true, {L"2.mp4", L"3.mp4"}},
        ModeCase{"RandomLastInFolder", PlayRandom, L"3.mp4", false, true, {L"1.mp4", L"2.mp4"}},
        ModeCase{"RandomFirstLoose", PlayRandom, L"x.mp4", false, true, {L"y.mp4"}},
        ModeCase{"RandomLastLoose", PlayRandom, L"y.mp4", false, true, {L"x.mp4"}},
        ModeCase{"LoopRandomFirstInFolder", PlayLoopRandom, L"1.mp4", true, true, {L"2.mp4"}},
        ModeCase{"LoopRandomLastInFolder", PlayLoopRandom, L"3.mp4", true, true, {L"1.mp4", L"2.mp4"}},
        ModeCase{"LoopRandomFirstLoose", PlayLoopRandom, L"x.mp4", true, true, {L"y.mp4"}},
        ModeCase{"LoopRandomLastLoose", PlayLoopRandom, L"y.mp4", true, true, {L"x.mp4"}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// The candidate announced to the engine is never an entry that failed: it
// is passed over as the follower after an end passes it.
struct FailedCandidateCase {
  const char* name;
  int mode;
  const wchar_t* playing;
  std::vector<std::wstring> failed;
  std::set<std::wstring> candidates;  // empty: none
};

void PrintTo(const FailedCandidateCase& c, std::ostream* out) { *out << c.name; }

class FailedCandidateTest : public PlayOrderTest, public ::testing::WithParamInterface<FailedCandidateCase> {
 protected:
  IVideo* Named(const std::wstring& name) {
    for (const auto& v : store->AllVideos()) {
      if (v->GetName() == name) return v.get();
    }
    return nullptr;
  }
};

TEST_P(FailedCandidateTest, TheAnnouncedNextIsNeverAFailedEntry) {
  const FailedCandidateCase& c = GetParam();
  view->SetPlayMode(c.mode);
  for (const std::wstring& name : c.failed) {
    IVideo* failed = Named(name);
    ASSERT_NE(failed, nullptr);
    store->SelectAndPlay(failed);
    ReportState(failed, PlayStateFailed);
    ASSERT_FALSE(failed->IsPlayable());
  }
  IVideo* playing = Named(c.playing);
  ASSERT_NE(playing, nullptr);
  Start(playing);
  CAutoRefPtr<IVideo> next = store->GetNextVideo();
  if (c.candidates.empty()) {
    EXPECT_FALSE(next) << base::WideToUtf8(next ? next->GetName() : L"");
  } else {
    ASSERT_TRUE(next);
    EXPECT_EQ(c.candidates.count(next->GetName()), 1u) << base::WideToUtf8(next->GetName());
  }
  // What the engine was told with the start is the same candidate.
  const std::wstring announced = engine.navigations.back().next.texts[0];
  EXPECT_EQ(announced, next ? next->GetPath() : L"");
  for (const std::wstring& name : c.failed) EXPECT_NE(announced, Named(name)->GetPath());
}

// Rows: [f] 1 2 3, [g] 4 5, then the loose x y.
INSTANTIATE_TEST_SUITE_P(
    PassedOver, FailedCandidateTest,
    ::testing::Values(
        FailedCandidateCase{"SingleNextFailed", PlaySingle, L"1.mp4", {L"2.mp4"}, {L"3.mp4"}},
        FailedCandidateCase{"LoopSingleNextFailed", PlayLoopSingle, L"x.mp4", {L"y.mp4"}, {}},
        FailedCandidateCase{"SequenceNextFailed", PlaySequence, L"1.mp4", {L"2.mp4"}, {L"3.mp4"}},
        FailedCandidateCase{"SequenceRestFailed", PlaySequence, L"1.mp4", {L"2.mp4", L"3.mp4"}, {}},
        FailedCandidateCase{"LoopListWrapFailed", PlayLoopList, L"3.mp4", {L"1.mp4"}, {L"2.mp4"}},
        FailedCandidateCase{"LoopListAllOthersFailed", PlayLoopList, L"1.mp4", {L"2.mp4", L"3.mp4"}, {L"1.mp4"}},
        FailedCandidateCase{"LoopRandomNextFailed", PlayLoopRandom, L"1.mp4", {L"2.mp4"}, {L"3.mp4"}}),
    [](const ::testing::TestParamInfo<FailedCandidateCase>& info) { return std::string(info.param.name); });

TEST_F(PlayOrderTest, RandomHasNoNextOnceTheFolderQueueIsEmpty) {
  view->SetPlayMode(PlayRandom);
  for (int i = 0; i < 3; ++i) Start(InF(i));
  EXPECT_FALSE(store->HasNext());
  EXPECT_FALSE(store->GetNextVideo());
}

}  // namespace
