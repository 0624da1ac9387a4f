// Where the main window comes back: whether a saved place fits the current
// monitors, the list's width limits, and the setting as it is kept.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "frame/window_placement.h"
#include "support/temp_folder.h"

namespace {

using frame_placement::ClampListWidth;
using frame_placement::FitsAMonitor;
using frame_placement::ReadPlacement;
using frame_placement::SavedPlacement;
using frame_placement::WritePlacement;

constexpr SIZE kMin{905, 539};
// A 1920x1080 monitor with a taskbar below, and a 1280x1024 one to its right.
const RECT kLeftWork{0, 0, 1920, 1040};
const RECT kRightWork{1920, 0, 3200, 1024};

TEST(WindowPlacement, ASavedWindowFitsOnlyAMonitorOfTheCurrentSet) {
  struct Case {
    const char* what;
    RECT window;
    std::vector<RECT> monitors;
    bool fits;
  } const cases[] = {
      {"inside the first", {100, 100, 1060, 640}, {kLeftWork, kRightWork}, true},
      {"inside the second", {2000, 50, 2960, 590}, {kLeftWork, kRightWork}, true},
      {"on the second, which is gone", {2000, 50, 2960, 590}, {kLeftWork}, false},
      {"a quarter off the right edge", {1200, 100, 2160, 640}, {kLeftWork}, true},
      {"more than a quarter off", {1300, 100, 2260, 640}, {kLeftWork}, false},
      {"caption above the screen", {100, -10, 1060, 530}, {kLeftWork}, false},
      {"caption below the work area", {100, 1040, 1060, 1580}, {kLeftWork}, false},
      {"larger than the work area", {0, 0, 1920, 1080}, {kLeftWork}, false},
      {"smaller than the window's minimum", {100, 100, 500, 400}, {kLeftWork}, false},
      {"empty", {100, 100, 100, 100}, {kLeftWork}, false},
      {"no monitors", {100, 100, 1060, 640}, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsAMonitor(c.window, kMin, c.monitors), c.fits) << c.what;
}

TEST(WindowPlacement, TheListsWidthStaysWithinLimitsAtEveryDpi) {
  struct Case {
    int width, client, dpi, expected;
  } const cases[] = {
      {320, 958, 96, 320},    // as it is
      {100, 958, 96, 240},    // at least 240
      {900, 1600, 96, 640},   // at most 640
      {600, 958, 96, 558},    // the picture keeps 400
      {600, 500, 96, 240},    // a narrow window still gives the list its least
      {480, 1437, 144, 480},  // 150 %: 360..960
      {200, 1437, 144, 360},
      {1200, 2400, 144, 960},
      {200, 1916, 192, 480},  // 200 %
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampListWidth(c.width, c.client, static_cast<UINT>(c.dpi)), c.expected)
        << c.width << " in " << c.client << " at " << c.dpi;
  }
}

class PlacementSettingTest : public ::testing::Test {
 protected:
  test_support::ScopedTempFolder folder_{L"placement"};
  std::wstring file_ = folder_.path() + L"\\OrvaNet.ini";
  void Put(const wchar_t* key, const wchar_t* value) {
    ::WritePrivateProfileStringW(L"window", key, value, file_.c_str());
  }
};

TEST_F(PlacementSettingTest, WhatIsWrittenIsReadBackAndOtherSectionsStay) {
  ::WritePrivateProfileStringW(L"app", L"QuitNetApp", L"1", file_.c_str());
  SavedPlacement saved;
  saved.rect = RECT{-1200, 40, -100, 700};  // a monitor left of the primary one
  saved.maximized = true;
  saved.list_hidden = true;
  saved.list_width = 410;
  ASSERT_TRUE(WritePlacement(file_, saved));
  const auto read = ReadPlacement(file_);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(::EqualRect(&read->rect, &saved.rect));
  EXPECT_TRUE(read->maximized);
  EXPECT_TRUE(read->list_hidden);
  EXPECT_EQ(read->list_width, 410);
  wchar_t other[8] = {};
  ::GetPrivateProfileStringW(L"app", L"QuitNetApp", L"", other, 8, file_.c_str());
  EXPECT_STREQ(other, L"1");
}

TEST_F(PlacementSettingTest, AMissingOrDamagedSettingGivesNoPlace) {
  EXPECT_FALSE(ReadPlacement(file_).has_value()) << "no file";
  SavedPlacement saved;
  saved.rect = RECT{10, 20, 970, 560};
  ASSERT_TRUE(WritePlacement(file_, saved));
  ASSERT_TRUE(ReadPlacement(file_).has_value());
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
  } const damaged[] = {
      {L"Width", L"abc"}, {L"Height", L"0"}, {L"Left", L"12px"}, {L"Top", L""},
      {L"ListWidth", L"-5"}, {L"Maximized", L"99999999999"}, {L"Width", L"-960"},
  };
  for (const Case& c : damaged) {
    ASSERT_TRUE(WritePlacement(file_, saved));
    Put(c.key, c.value);
    EXPECT_FALSE(ReadPlacement(file_).has_value()) << c.key << "=" << testing::PrintToString(std::wstring(c.value));
  }
}

}  // namespace
