// Which optional parts of the transport bar fit beside a usable seek bar.
#include "frame/transport_fit.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  int bar;
  bool volume;
  bool time;
};

// The bar as the skin has it at 100 %: 268 px always shown, the seek bar's
// 16 px padding, 72 px least seek bar, a 94 px volume slider, 118 px time.
constexpr transport_fit::Widths At(int bar) {
  return transport_fit::Widths{bar, 268, 16, 72, 94, 118};
}

TEST(TransportFitTest, TheVolumeSliderGoesFirstThenTheTime) {
  const Case cases[] = {
      {"the default window", 640, true, true},
      {"everything fits exactly", 268 + 16 + 72 + 94 + 118, true, true},
      {"one pixel short: the slider goes", 268 + 16 + 72 + 94 + 118 - 1, false, true},
      {"150 % default window (480 at 100 %)", 480, false, true},
      {"the time fits exactly", 268 + 16 + 72 + 118, false, true},
      {"one pixel short: the time goes too", 268 + 16 + 72 + 118 - 1, false, false},
      {"the narrowest picture", 400, false, false},
      {"no room at all", 0, false, false},
  };
  for (const Case& c : cases) {
    const transport_fit::Fit fit = transport_fit::FitTransport(At(c.bar));
    EXPECT_EQ(fit.volume, c.volume) << c.what;
    EXPECT_EQ(fit.time, c.time) << c.what;
  }
}

}  // namespace
