#include "app/play_time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct TimeCase {
  int64_t seconds;
  const wchar_t* text;
};

TEST(PlayTimeTextTest, MinutesUnderAnHourHoursFromAnHour) {
  const TimeCase cases[] = {
      {0, L"0:00"},         {-5, L"0:00"},        {9, L"0:09"},          {59, L"0:59"},
      {60, L"1:00"},        {754, L"12:34"},      {2700, L"45:00"},      {3599, L"59:59"},
      {3600, L"1:00:00"},   {3661, L"1:01:01"},   {36000, L"10:00:00"},  {360000, L"100:00:00"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(app::FormatPlayTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(PlayTimeTextTest, MillisecondsRoundDownToTheSecondShown) {
  EXPECT_EQ(app::FormatPlayTimeMs(59999), L"0:59");
  EXPECT_EQ(app::FormatPlayTimeMs(60000), L"1:00");
  EXPECT_EQ(app::FormatPlayTimeMs(-1), L"0:00");
}

}  // namespace
