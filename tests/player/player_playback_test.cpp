// Playback states as the shell sees them: through the exports, the instance's
// slots and the state observer only.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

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
                                           MediaCase{L"tone.m4a", 0, 0}),
                         [](const ::testing::TestParamInfo<MediaCase>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.file; *c; ++c) name += std::isalnum(*c) ? char(*c) : '_';
                           return name;
                         });

}  // namespace
}  // namespace player_test
