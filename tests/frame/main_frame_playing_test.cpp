// The main window around the real playback engine: the picture in the video
// area, the caption naming what plays, full screen over a playing video.
#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

class PlayingFrameTest : public frame_test::FrameFixture {
 protected:
  void SetUp() override {
    real_engine_ = true;
    FrameFixture::SetUp();
  }

  IPlayerInstance* Engine() {
    auto* players = app::GetPlayerMgr();
    return players ? players->GetPlayer() : nullptr;
  }

  bool PlayTestClip(const std::wstring& file, const std::wstring& name) {
    player::PlayRecord record;
    record.kind = player::kKindLocalList;
    record.texts[player::kTextPath] = DuiLib::CPaintManagerUI::GetInstancePath() + L"media\\" + file;
    record.texts[player::kTextName] = name;
    return Engine() && Engine()->Play(record) != 0;
  }

  // Whether the picture shows: some pixel of the video area's middle row is
  // neither black nor the frame's own colours.
  bool PictureShows() {
    auto* player = Find(L"PlayerContainer");
    const RECT& rc = player->GetPos();
    const int y = (rc.top + rc.bottom) / 2;
    for (int x = rc.left + 4; x < rc.right - 4; x += 8) {
      const DWORD rgb = duilib_test::ReadPixel(Window(), x, y);
      if (rgb != 0x000000 && rgb != 0x262423) return true;
    }
    return false;
  }
};

TEST_F(PlayingFrameTest, ScreenshotFullScreenOverAPlayingVideoWithItsNameInTheCaption) {
  ASSERT_TRUE(OpenFrame());
  ASSERT_NE(Engine(), nullptr) << "no engine library beside the test";
  ASSERT_TRUE(PlayTestClip(L"long_h264_aac.mp4", L"测试片段.mp4"));
  auto* label = Find(L"videoname");
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return label->GetText() == L"测试片段.mp4"; }, 10000))
      << "the caption does not name the playing video";
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return PictureShows(); }, 5000)) << "no picture in the video area";
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"main_frame_playing"));

  frame_->SetWindowMode(FrameFullScreen);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return PictureShows(); }, 5000)) << "no picture in full screen";
  RECT video{};
  GetWindowRect(Engine()->GetVideoWindow(), &video);
  POINT client_origin{0, 0};
  ClientToScreen(Window(), &client_origin);
  EXPECT_EQ(video.top, client_origin.y) << "the picture starts at the top, inside the one-pixel edge";
  EXPECT_EQ(video.left, client_origin.x);
  EXPECT_LE(client_origin.y, 1);
  duilib_test::PumpFor(300);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Window(), L"main_frame_full_screen_playing"));

  frame_->SetWindowMode(FrameRestored);
  Engine()->StopPlayback();
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return label->GetText().empty(); }, 5000))
      << "the caption still names a stopped video";
}

}  // namespace
