// Reading a row's text colour from smoothed text: a stroke's edges blend
// into the background, so the edge pixels of one text colour can equal
// another (grey #999999 at 40 % over the rows' #262423 is nearly #555555).

#include <gtest/gtest.h>

#include "program_view.h"

namespace journeys {
namespace {

constexpr DWORD kRowBackground = 0x262423;

// A row band: background, one stroke whose edges ramp from the background to
// the core colour, background again.
std::vector<DWORD> Band(DWORD core, std::initializer_list<int> ramp_percent) {
  std::vector<DWORD> band(200, kRowBackground);
  auto mix = [](DWORD from, DWORD to, int percent) {
    DWORD out = 0;
    for (int shift : {16, 8, 0}) {
      const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
      out |= static_cast<DWORD>(a + (b - a) * percent / 100) << shift;
    }
    return out;
  };
  for (int percent : ramp_percent) band.push_back(mix(kRowBackground, core, percent));
  return band;
}

TEST(TextColour, TheStrokesCoreDecidesNotItsEdges) {
  struct Case {
    const char* what;
    std::vector<DWORD> band;
    DWORD asked;
    bool expected;
  } const cases[] = {
      {"crisp text", Band(kNeverPlayedText, {100}), kNeverPlayedText, true},
      {"smoothed, core fully covered", Band(kNeverPlayedText, {20, 45, 100, 70, 30}), kNeverPlayedText, true},
      {"smoothed, core 90 % covered", Band(kPlayedText, {30, 90, 40}), kPlayedText, true},
      {"the edges of grey text are not played text", Band(kNeverPlayedText, {20, 40, 100, 40}), kPlayedText, false},
      {"playing text", Band(kPlayingText, {35, 95, 50}), kPlayingText, true},
      {"background alone", Band(0, {}), kRowBackground, false},
      {"nothing", {}, kPlayedText, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextColourIs(c.band, c.asked), c.expected) << c.what;
}

}  // namespace
}  // namespace journeys
