// Playback states as the shell sees them: through the exports, the instance's
// slots and the state observer only.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "base/strings.h"
#include "player_test_support.h"

namespace player_test {
namespace {

using player::kStateEnded;
using player::kStateFailed;
using player::kStatePaused;
using player::kStateStarted;
using player::kStateStopped;

// Generous: the first engine of a process may take a while to load its codecs.
constexpr DWORD kStartWaitMs = 15000;

class PlaybackTest : public ::testing::Test, protected EngineFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenEngine());
    ASSERT_EQ(engine_->Attach(host_.hwnd(), nullptr), 1);
    engine_->SetVideoRect(0, 0, 320, 180);
  }
  void TearDown() override { CloseEngine(); }

  HostWindow host_;
};

struct MediaCase {
  const wchar_t* file;
  int32_t width;   // 0 for audio only
  int32_t height;
};

void PrintTo(const MediaCase& media, std::ostream* out) { *out << base::WideToUtf8(media.file); }

class MediaFormatTest : public PlaybackTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaFormatTest, ReportsStartedWithDurationThenEnded) {
  const MediaCase& media = GetParam();
  const std::wstring path = MediaPath(media.file);
  engine_->Play(LocalRecord(path, L"D:\\clips"));

  ASSERT_TRUE(observer_.WaitFor(kStateEnded, kStartWaitMs + 10000)) << "states so far: " << observer_.reports.size();
  ASSERT_EQ(observer_.States(), (std::vector<int32_t>{kStateStarted, kStateEnded}));
  const Report& started = observer_.reports[0];
  EXPECT_EQ(started.time, 2);  // every clip lasts two seconds
  EXPECT_EQ(started.kind, player::kKindLocalList);
  EXPECT_EQ(started.path, path);
  EXPECT_EQ(started.folder_text, L"D:\\clips");

  int32_t size[2] = {-1, -1};
  engine_->GetVideoSize(size);
  EXPECT_EQ(size[0], media.width);
  EXPECT_EQ(size[1], media.height);
}

INSTANTIATE_TEST_SUITE_P(CommittedMedia, MediaFormatTest,
                         ::testing::Values(MediaCase{L"clip_h264_aac.mp4", 160, 90},
                                           MediaCase{L"clip_h264_aac.mkv", 160, 90},
                                           MediaCase{L"clip_mpeg4_mp3.avi", 160, 90},
                                           MediaCase{L"clip_wmv2_wma.wmv", 160, 90},
                                           MediaCase{L"clip_vp8_vorbis.webm", 160, 90},
                                           MediaCase{L"tone.mp3", 0, 0},
                                           MediaCase{L"tone.wav", 0, 0},
                                           MediaCase{L"tone.m4a", 0, 0},
                                           MediaCase{L"tone.opus", 0, 0},
                                           MediaCase{L"tone.flac", 0, 0},
                                           MediaCase{L"tone.ogg", 0, 0},
                                           MediaCase{L"tone.aac", 0, 0},
                                           MediaCase{L"clip_h264_aac.mov", 160, 90},
                                           MediaCase{L"clip_h264_aac.3gp", 160, 90}),
                         [](const ::testing::TestParamInfo<MediaCase>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.file; *c; ++c) name += std::isalnum(*c) ? char(*c) : '_';
                           return name;
                         });

// Items that cannot play: each reports failed once, quickly, and never started.
struct FailureCase {
  const char* name;
  int32_t kind;
  std::wstring path;
  int32_t reason;  // what the user is told
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class FailureTest : public PlaybackTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReportsFailedQuickly) {
  player::PlayRecord record = LocalRecord(GetParam().path);
  record.kind = GetParam().kind;
  const ULONGLONG start = GetTickCount64();
  engine_->Play(record);
  ASSERT_TRUE(observer_.WaitFor(kStateFailed, 5000));
  EXPECT_LT(GetTickCount64() - start, 5000u);  // well before the start watchdog
  PumpFor(300);  // nothing else may follow
  EXPECT_EQ(observer_.States(), std::vector<int32_t>{kStateFailed});
  EXPECT_EQ(observer_.reports[0].path, GetParam().path);
  EXPECT_EQ(observer_.reports[0].fail_reason, GetParam().reason);

  player::IPlayerVideo* current = nullptr;
  engine_->GetCurrentVideo(&current);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetState(), kStateFailed);
  current->Release();
}

INSTANTIATE_TEST_SUITE_P(
    BadItems, FailureTest,
    ::testing::Values(FailureCase{"Missing", player::kKindLocalList, MediaPath(L"no_such_file.mp4"), player::kFailMissing},
                      FailureCase{"ZeroBytes", player::kKindLocalList, MediaPath(L"empty.mp4"), player::kFailCorrupt},
                      FailureCase{"Corrupt", player::kKindLocalList, MediaPath(L"corrupt.mp4"), player::kFailUnsupported},
                      FailureCase{"Folder", player::kKindLocalList, MediaPath(L""), player::kFailUnsupported},
                      FailureCase{"EmptyRecord", player::kKindEmpty, L"", player::kFailMissing},
                      FailureCase{"OwnLinkScheme", player::kKindLocalList, L"orvahd://1/AAAA/BBBB/name.mp4", player::kFailUnreachable},
                      FailureCase{"ClosedLocalPort", player::kKindLocalList, L"http://127.0.0.1:9/clip.mp4", player::kFailUnreachable},
                      // What Wine's media stack cannot open, or opens without its picture.
                      FailureCase{"WineMpegTs", player::kKindLocalList, MediaPath(L"wine_h264_aac.ts"), player::kFailUnsupported},
                      FailureCase{"WineMkvWithSubtitles", player::kKindLocalList, MediaPath(L"wine_subtitles.mkv"), player::kFailUnsupported},
                      FailureCase{"WineMp4WithSubtitles", player::kKindLocalList, MediaPath(L"wine_subtitles.mp4"), player::kFailUnsupported},
                      FailureCase{"WineFlvVideo", player::kKindLocalList, MediaPath(L"wine_h264_aac.flv"), player::kFailUnsupported}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, PauseResumeAndStopAreReportedInOrder) {
  const std::wstring path = MediaPath(L"long_h264_aac.mp4");
  engine_->Play(LocalRecord(path));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  EXPECT_EQ(observer_.reports[0].time, 6);

  ASSERT_TRUE(engine_->Pause());
  EXPECT_FALSE(engine_->Pause());  // already paused: no second report
  ASSERT_TRUE(observer_.WaitFor(kStatePaused, 2000));
  ASSERT_TRUE(engine_->Resume());
  ASSERT_TRUE(PumpUntil([&] { return observer_.reports.size() == 3; }, 2000));
  PumpFor(400);
  engine_->StopPlayback();
  ASSERT_TRUE(observer_.WaitFor(kStateStopped, 2000));
  PumpFor(300);

  EXPECT_EQ(observer_.States(),
            (std::vector<int32_t>{kStateStarted, kStatePaused, kStateStarted, kStateStopped}));
  for (const Report& report : observer_.reports) EXPECT_EQ(report.path, path);
  EXPECT_FALSE(engine_->Resume());  // nothing left to resume
}

TEST_F(PlaybackTest, StopWithNothingPlayingReportsNothing) {
  engine_->StopPlayback();
  PumpFor(200);
  EXPECT_TRUE(observer_.reports.empty());

  // After an item ended, stopping changes nothing either.
  engine_->Play(LocalRecord(MediaPath(L"tone.wav")));
  ASSERT_TRUE(observer_.WaitFor(kStateEnded, kStartWaitMs + 5000));
  engine_->StopPlayback();
  PumpFor(200);
  EXPECT_EQ(observer_.States(), (std::vector<int32_t>{kStateStarted, kStateEnded}));
}

TEST_F(PlaybackTest, StopBeforeStartReportsStopped) {
  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  engine_->StopPlayback();
  PumpFor(1500);  // a late start of the abandoned engine must not show up
  EXPECT_EQ(observer_.States(), std::vector<int32_t>{kStateStopped});
}

TEST_F(PlaybackTest, SecondPlaySwitchesAndReportsTheNewItem) {
  const std::wstring first = MediaPath(L"long_h264_aac.mp4");
  const std::wstring second = MediaPath(L"clip_h264_aac.mp4");
  engine_->Play(LocalRecord(first));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  engine_->Play(LocalRecord(second, L"E:\\b"));
  ASSERT_TRUE(observer_.WaitFor(kStateEnded, kStartWaitMs + 5000));
  PumpFor(300);

  ASSERT_EQ(observer_.States(),
            (std::vector<int32_t>{kStateStarted, kStateStopped, kStateStarted, kStateEnded}));
  EXPECT_EQ(observer_.reports[1].path, first);  // the old item stopped
  EXPECT_EQ(observer_.reports[2].path, second);
  EXPECT_EQ(observer_.reports[2].time, 2);
  EXPECT_EQ(observer_.reports[3].path, second);

  player::IPlayerVideo* current = nullptr;
  engine_->GetCurrentVideo(&current);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(PathOf(current), second);
  EXPECT_EQ(current->GetState(), kStateEnded);
  current->Release();
}

TEST_F(PlaybackTest, ReportsArriveOnTheUiThreadAfterTheCallReturns) {
  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  const size_t before = observer_.reports.size();
  engine_->StopPlayback();
  EXPECT_EQ(observer_.reports.size(), before);  // not re-entered from inside StopPlayback
  ASSERT_TRUE(observer_.WaitFor(kStateStopped, 2000));
  for (const Report& report : observer_.reports) EXPECT_EQ(report.thread, GetCurrentThreadId());
}

// Reads GetCurrentVideo the way the shell does: some time after each report,
// from a task that went through another thread and back.
class DelayedReader {
 public:
  explicit DelayedReader(IPlayerInstance*& engine) : engine_(engine) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &DelayedReader::Proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"OrvaPlayerTestReader";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              window_class.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~DelayedReader() {
    for (std::thread& hop : hops_) hop.join();
    DestroyWindow(window_);
  }
  // Called for each report: hop to a worker thread, then back to this one.
  void Schedule() {
    HWND window = window_;
    hops_.emplace_back([window] {
      Sleep(30);
      PostMessageW(window, WM_APP, 0, 0);
    });
  }

  std::vector<std::pair<int32_t, std::wstring>> read;  // state and path of each read record

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<DelayedReader*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_APP || !self) return DefWindowProcW(window, message, wparam, lparam);
    player::IPlayerVideo* record = nullptr;
    if (self->engine_) self->engine_->GetCurrentVideo(&record);
    if (record) {
      self->read.emplace_back(record->GetState(), PathOf(record));
      record->Release();
    }
    return 0;
  }

  IPlayerInstance*& engine_;
  HWND window_ = nullptr;
  std::vector<std::thread> hops_;
};

TEST_F(PlaybackTest, ADelayedReaderReadsEachReportsOwnRecord) {
  DelayedReader reader(engine_);
  observer_.on_report = [&](const player::IPlayerVideo*) { reader.Schedule(); };
  const std::wstring playing = MediaPath(L"long_h264_aac.mp4");
  const std::wstring missing = MediaPath(L"gone.mp4");
  engine_->Play(LocalRecord(playing));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  // One call, two reports at once: the playing item stopped, the new one failed.
  engine_->Play(LocalRecord(missing));
  ASSERT_TRUE(PumpUntil([&] { return reader.read.size() == 3; }, 5000));

  using Read = std::pair<int32_t, std::wstring>;
  EXPECT_EQ(reader.read, (std::vector<Read>{{kStateStarted, playing}, {kStateStopped, playing}, {kStateFailed, missing}}));
}

TEST_F(PlaybackTest, CurrentVideoFollowsTheReportsAndOutlivesTheInstance) {
  player::IPlayerVideo* current = nullptr;
  engine_->GetCurrentVideo(&current);
  EXPECT_EQ(current, nullptr);  // nothing reported yet: the slot stays empty

  engine_->Play(LocalRecord(MediaPath(L"long_h264_aac.mp4"), L"C:\\videos"));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  engine_->GetCurrentVideo(&current);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetState(), kStateStarted);
  EXPECT_EQ(current->GetTime(), 6);
  EXPECT_EQ(FolderTextOf(current), L"C:\\videos");

  // The record is a snapshot: later reports do not change it.
  engine_->StopPlayback();
  ASSERT_TRUE(observer_.WaitFor(kStateStopped, 2000));
  EXPECT_EQ(current->GetState(), kStateStarted);
  CloseEngine();
  EXPECT_EQ(current->GetKind(), player::kKindLocalList);  // still valid after the instance went
  current->Release();
}

TEST_F(PlaybackTest, NothingIsReportedAfterDestroy) {
  engine_->Play(LocalRecord(MediaPath(L"clip_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  engine_->Pause();  // a report is queued but not yet delivered
  CloseEngine();
  const size_t before = observer_.reports.size();
  PumpFor(3000);  // past the end of the clip
  EXPECT_EQ(observer_.reports.size(), before);
}

TEST_F(PlaybackTest, ObserverMayDestroyTheInstanceItHearsFrom) {
  observer_.on_report = [this](const player::IPlayerVideo* record) {
    if (record->GetState() == kStateStarted) CloseEngine();
  };
  engine_->Play(LocalRecord(MediaPath(L"clip_h264_aac.mp4")));
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  PumpFor(3000);
  EXPECT_EQ(observer_.States(), std::vector<int32_t>{kStateStarted});
}

TEST_F(PlaybackTest, ObserverMayPlayTheFollowerFromAReport) {
  // The shell's list plays the next entry when one ends.
  int plays_left = 1;
  observer_.on_report = [&](const player::IPlayerVideo* record) {
    if (record->GetState() == kStateEnded && plays_left-- > 0) engine_->Play(LocalRecord(MediaPath(L"tone.mp3")));
  };
  engine_->Play(LocalRecord(MediaPath(L"tone.wav")));
  ASSERT_TRUE(PumpUntil([&] { return observer_.reports.size() >= 4; }, 2 * kStartWaitMs));
  EXPECT_EQ(observer_.States(), (std::vector<int32_t>{kStateStarted, kStateEnded, kStateStarted, kStateEnded}));
  EXPECT_EQ(observer_.reports[3].path, MediaPath(L"tone.mp3"));
}

TEST_F(PlaybackTest, PlayNextPlaysTheAnnouncedItem) {
  EXPECT_FALSE(engine_->PlayNext());  // nothing announced
  engine_->SetNavigation(false, LocalRecord(MediaPath(L"tone.mp3")));
  ASSERT_TRUE(engine_->PlayNext());
  ASSERT_TRUE(observer_.WaitFor(kStateStarted, kStartWaitMs));
  EXPECT_EQ(observer_.reports[0].path, MediaPath(L"tone.mp3"));

  engine_->SetNavigation(true, player::PlayRecord{});  // an empty record: no next item
  EXPECT_FALSE(engine_->PlayNext());
}

TEST_F(PlaybackTest, MainWindowClosingFirstLeavesTheEngineUsable) {
  host_.Close();  // the shell's main window goes before the engine
  EXPECT_EQ(engine_->GetVideoWindow(), nullptr);
  engine_->SetVideoRect(0, 0, 50, 50);
  engine_->Play(LocalRecord(MediaPath(L"tone.wav")));
  ASSERT_TRUE(observer_.WaitFor(kStateEnded, kStartWaitMs + 5000));
}

}  // namespace
}  // namespace player_test
