// A row's length in the one format of the transport bar, whatever the file
// kept: the seconds when known, else the stored "minutes : seconds" text.
#include <gtest/gtest.h>

#include <string>

#include "locallist/row_time_text.h"

namespace {

struct TimeCase {
  const wchar_t* stored;
  int duration;
  const wchar_t* shown;
};

TEST(RowTimeText, EveryRowShowsTheBarsFormat) {
  const TimeCase cases[] = {
      {L"45 : 12", 2712, L"45:12"},     // the seconds win
      {L"", 7921, L"2:12:01"},          // past an hour
      {L"132 : 01", 0, L"2:12:01"},     // minutes over 99, as the file keeps them
      {L"05 : 00", 0, L"5:00"},
      {L"00 : 06", 0, L"0:06"},
      {L"1 : 02 : 03", 0, L"1:02:03"},
      {L"", 0, L""},                    // nothing known: nothing shown
      {L"live", 0, L"live"},            // text that is no time stays as it is
      {L" : 12", 0, L" : 12"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(locallist::ShownVideoTime(c.stored, c.duration), c.shown)
        << std::wstring(c.stored).size() << " " << c.duration;
  }
}

}  // namespace
