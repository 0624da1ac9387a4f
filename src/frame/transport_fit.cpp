#include "frame/transport_fit.h"

namespace transport_fit {

Fit FitTransport(const Widths& w) noexcept {
  const int room = w.bar - w.fixed - w.seek_pad - w.min_seek;
  Fit fit;
  if (room >= w.volume + w.time) return fit;
  fit.volume = false;
  if (room >= w.time) return fit;
  fit.time = false;
  return fit;
}

}  // namespace transport_fit
