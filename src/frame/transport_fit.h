#pragma once
// Which of the transport bar's optional parts fit beside a seek bar that is
// still usable. A narrow picture (a wide list, a small window at 150 %) lets
// the volume slider go first (the mute button, the wheel and the keys still
// set the volume), then the time text (the seek bar's tip and its reader
// text still tell the time). All widths are in the same pixels.

namespace transport_fit {

// The seek bar's least useful width at 96 DPI, without its padding.
inline constexpr int kMinSeekWidth = 72;

struct Widths {
  int bar = 0;       // the bar's content width
  int fixed = 0;     // every part that always shows, paddings included
  int seek_pad = 0;  // the seek bar's padding
  int min_seek = 0;  // kMinSeekWidth at the bar's DPI
  int volume = 0;    // the volume slider, its padding included
  int time = 0;      // the time text, its padding included
};

struct Fit {
  bool volume = true;
  bool time = true;
};

Fit FitTransport(const Widths& widths) noexcept;

}  // namespace transport_fit
