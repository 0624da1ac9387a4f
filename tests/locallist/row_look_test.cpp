// The rows' colours and what shows, decided without a window.

#include <gtest/gtest.h>

#include "locallist/play_mode_look.h"
#include "locallist/row_look.h"

using namespace locallist;

namespace {

struct FileCase {
  const char* what;
  int row_state;
  bool played;
  bool selected;
  int play_status;
  std::uint32_t color;
  bool selected_background;
  bool failed = false;
  int glyph = -1;  // -1: the play status itself
};

TEST(RowLookTest, VideoRowColourFollowsStateSelectionAndPlayback) {
  const FileCase cases[] = {
      {"normal, played before", RowNormal, true, false, 0, kTextPlayed, false},
      {"normal, never played", RowNormal, false, false, 0, kTextNeverPlayed, false},
      {"hovered", RowHovered, true, false, 0, kTextHovered, false},
      {"selected state", RowSelected, false, false, 0, kTextSelected, false},
      {"playing state without a mark", RowPlaying, true, false, 0, kTextPlaying, false},
      {"unknown state reads as normal", 9, true, false, 0, kTextPlayed, false},
      {"selected node while hovered", RowHovered, false, true, 0, kTextSelected, true},
      {"selected node that plays", RowSelected, false, true, PlayStatusPlaying, kTextPlaying, true},
      {"paused while hovered", RowHovered, false, false, PlayStatusPaused, kTextPlaying, false},
      {"playing while normal", RowNormal, true, false, PlayStatusPlaying, kTextPlaying, false},
      {"failed: dimmed, with the warning glyph", RowNormal, true, false, 0, kTextFailed, false, true,
       PlayStatusFailed},
      {"failed and hovered keeps its glyph", RowHovered, true, false, 0, kTextHovered, false, true,
       PlayStatusFailed},
      {"failed, tried again and playing", RowPlaying, true, false, PlayStatusPlaying, kTextPlaying, false, true,
       PlayStatusPlaying},
  };
  for (const FileCase& c : cases) {
    const FileRowLook look = ComputeFileRowLook(c.row_state, c.played, c.selected, c.play_status, c.failed);
    EXPECT_EQ(look.text_color, c.color) << c.what;
    EXPECT_EQ(look.selected_background, c.selected_background) << c.what;
    EXPECT_EQ(look.glyph, c.glyph < 0 ? c.play_status : c.glyph) << c.what;
  }
}

TEST(RowLookTest, AMissingFileIsDimmedAndMarkedButAnswersThePointer) {
  const struct {
    const char* what;
    int row_state;
    bool selected;
    bool missing;
    std::uint32_t color;
    bool marked;
  } cases[] = {
      {"present", RowNormal, false, false, kTextNeverPlayed, false},
      {"missing", RowNormal, false, true, kTextMissing, true},
      {"missing, hovered", RowHovered, false, true, kTextHovered, true},
      {"missing, selected", RowSelected, true, true, kTextSelected, true},
  };
  for (const auto& c : cases) {
    const FileRowLook look = ComputeFileRowLook(c.row_state, false, c.selected, PlayStatusNone);
    const MissingLook missing = MissingLookFor(look, c.row_state, c.selected, c.missing);
    EXPECT_EQ(missing.text_color, c.color) << c.what;
    EXPECT_EQ(missing.marked, c.marked) << c.what;
  }
}

TEST(RowLookTest, RowSurfaceShowsSelectionByItsBarAndHoverByItsSurface) {
  struct Case {
    const char* what;
    std::uint32_t own;
    bool selected, hovered;
    std::uint32_t fill;
    bool bar;
  } const cases[] = {
      {"plain", kRowBackground, false, false, kRowBackground, false},
      {"hovered", kRowBackground, false, true, kRowHoverBackground, false},
      {"selected node", kRowBackground, true, false, kRowSelectedBackground, true},
      {"painted selected", kRowSelectedBackground, false, false, kRowSelectedBackground, true},
      {"selected and hovered", kRowSelectedBackground, true, true, kRowHoverBackground, true},
  };
  for (const Case& c : cases) {
    const RowSurface surface = ComputeRowSurface(c.own, c.selected, c.hovered);
    EXPECT_EQ(surface.fill, c.fill) << c.what;
    EXPECT_EQ(surface.selection_bar, c.bar) << c.what;
  }
}

TEST(RowLookTest, PlayStatusOnlyForPlayingAndPaused) {
  EXPECT_EQ(PlayStatusForState(3), PlayStatusPlaying);
  EXPECT_EQ(PlayStatusForState(5), PlayStatusPaused);
  for (int state : {0, 6, 7, 8, 42}) EXPECT_EQ(PlayStatusForState(state), PlayStatusNone) << state;
}

TEST(RowLookTest, TimeShowsOnlyForPlayableVideosWithATimeAndGivesWayToLongNamesOnHover) {
  // A name that fits keeps the time, also while hovered.
  EXPECT_TRUE(IsTimeShown(true, true, true, true, true, RowHovered));
  // A name too long hides the time while hovered, shows it otherwise.
  EXPECT_FALSE(IsTimeShown(true, false, true, true, true, RowHovered));
  EXPECT_TRUE(IsTimeShown(true, false, true, true, true, RowNormal));
  // No duration text, or a video that failed to play: no time.
  EXPECT_FALSE(IsTimeShown(true, true, true, true, false, RowNormal));
  EXPECT_FALSE(IsTimeShown(true, true, true, false, true, RowNormal));
  EXPECT_FALSE(IsTimeShown(true, true, false, true, true, RowNormal));
  // Without a name label the hover rule holds.
  EXPECT_FALSE(IsTimeShown(false, true, true, true, true, RowHovered));
}

TEST(RowLookTest, FolderNameAndCountColours) {
  struct Case {
    int state;
    std::uint32_t name;
    std::uint32_t count;
  } const cases[] = {
      {1, kFolderCollapsed, kFolderCountOther}, {2, kTextHovered, kFolderCountOther},
      {3, kFolderExpanded, kFolderExpanded},    {4, kTextNeverPlayed, kFolderCountOther},
      {5, kFolderCountOther, kFolderCountOther}, {0, 0, kFolderCountOther},
  };
  for (const Case& c : cases) {
    const FolderRowLook look = ComputeFolderRowLook(c.state);
    EXPECT_EQ(look.name_color, c.name) << c.state;
    EXPECT_EQ(look.count_color, c.count) << c.state;
  }
}

TEST(RowLookTest, PlayModeButtonLookPerMode) {
  struct Case {
    int mode;
    const wchar_t* file;
    const wchar_t* tooltip;
  } const cases[] = {
      {217101, L"LocalListRes/single.png", L"单个播放"},    {217102, L"LocalListRes/sequence.png", L"顺序播放"},
      {217103, L"LocalListRes/random.png", L"随机播放"},    {217104, L"LocalListRes/loop_single.png", L"单个循环"},
      {217105, L"LocalListRes/loop_list.png", L"顺序循环"}, {217106, L"LocalListRes/loop_random.png", L"随机循环"},
  };
  for (const Case& c : cases) {
    PlayModeLook look;
    ASSERT_TRUE(PlayModeLookFor(c.mode, look)) << c.mode;
    const std::wstring file(c.file);
    EXPECT_EQ(look.normal_image, L"file='" + file + L"' source='0,0,14,16'");
    EXPECT_EQ(look.hot_image, L"file='" + file + L"' source='14,0,28,16'");
    EXPECT_EQ(look.pushed_image, L"file='" + file + L"' source='28,0,42,16'");
    EXPECT_EQ(look.tooltip, c.tooltip);
  }
  PlayModeLook untouched;
  untouched.tooltip = L"kept";
  EXPECT_FALSE(PlayModeLookFor(217100, untouched));
  EXPECT_FALSE(PlayModeLookFor(0, untouched));
  EXPECT_EQ(untouched.tooltip, L"kept");
}

TEST(RowLookTest, ProgressIsThousandthsOfAPartWatched) {
  EXPECT_EQ(locallist::ProgressPermille(300, 600), 500);
  EXPECT_EQ(locallist::ProgressPermille(1, 3600), 1);  // a second in still shows
  EXPECT_EQ(locallist::ProgressPermille(0, 600), 0);
  EXPECT_EQ(locallist::ProgressPermille(595, 600), 0);  // seen to the end
  EXPECT_EQ(locallist::ProgressPermille(40, 0), 0);     // no length, no proportion
}

}  // namespace

namespace {

TEST(RowLookTest, TheTooltipTellsTheWholeNameOnlyWhenCutAndTheReasonBelowIt) {
  struct Case {
    const char* what;
    bool cut;
    const wchar_t* reason;
    const wchar_t* expected;
  } const cases[] = {
      {"a name that fits, nothing wrong: no tooltip", false, L"", L""},
      {"a cut name alone", true, L"", L"很长的名字.mp4"},
      {"a failed name that fits: the reason alone", false, L"文件无法播放：格式不受支持", L"文件无法播放：格式不受支持"},
      {"cut and failed: the name first, the reason below", true, L"文件无法播放：格式不受支持",
       L"很长的名字.mp4\n文件无法播放：格式不受支持"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(locallist::RowToolTip(L"很长的名字.mp4", c.cut, c.reason), c.expected) << c.what;
  }
  EXPECT_EQ(locallist::RowToolTip(L"", true, L""), L"") << "no name, nothing to tell";
}

}  // namespace
